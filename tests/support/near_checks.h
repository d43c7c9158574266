#ifndef VRDN_TESTS_SUPPORT_NEAR_CHECKS_H
#define VRDN_TESTS_SUPPORT_NEAR_CHECKS_H

// Positions, directions and orientations compared within the float error of
// the scene graph's arithmetic. Orientations are compared by their
// components, either sign (q and -q are one orientation): the engine's own
// angle between two orientations loses most of its digits near 0.

#include <OGRE/OgreQuaternion.h>
#include <OGRE/OgreVector.h>
#include <gtest/gtest.h>

#include <algorithm>

inline void expect_near(const Ogre::Quaternion& expected, const Ogre::Quaternion& actual)
{
    const Ogre::Quaternion same = expected - actual;
    const Ogre::Quaternion opposite = expected + actual;
    EXPECT_TRUE(std::min(same.Dot(same), opposite.Dot(opposite)) < 1e-8f)
        << "expected " << expected << ", got " << actual;
}

inline void expect_near(const Ogre::Vector3& expected, const Ogre::Vector3& actual)
{
    EXPECT_TRUE(expected.positionEquals(actual, 1e-4f)) << "expected " << expected << ", got " << actual;
}

#endif
