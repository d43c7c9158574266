#ifndef VRDN_TESTS_SCENE_NEAR_CHECKS_H
#define VRDN_TESTS_SCENE_NEAR_CHECKS_H

// Positions, directions and orientations compared within the float error of
// the scene graph's arithmetic.

#include <OGRE/OgreQuaternion.h>
#include <OGRE/OgreVector.h>
#include <gtest/gtest.h>

inline void expect_near(const Ogre::Quaternion& expected, const Ogre::Quaternion& actual)
{
    EXPECT_TRUE(expected.equals(actual, Ogre::Radian(1e-4f))) << "expected " << expected << ", got " << actual;
}

inline void expect_near(const Ogre::Vector3& expected, const Ogre::Vector3& actual)
{
    EXPECT_TRUE(expected.positionEquals(actual, 1e-4f)) << "expected " << expected << ", got " << actual;
}

#endif
