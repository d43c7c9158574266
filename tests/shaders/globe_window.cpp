/*
 * Builds one quiet root and a 64-by-64 GL window per suite, then makes the fixture materials;
 * teardown drops the root.
 */
#include "globe_window.h"

#include "support/gl_window.h"
#include "support/quiet_root.h"

std::unique_ptr<QuietRoot> GlobeWindow::root;
Ogre::RenderWindow* GlobeWindow::window = nullptr;

void GlobeWindow::SetUpTestSuite()
{
    root = std::make_unique<QuietRoot>();
    window = open_gl_window(root->get(), "shaders test", 64, 64);
    globe_materials::make_all();
}

void GlobeWindow::TearDownTestSuite()
{
    root.reset();
}
