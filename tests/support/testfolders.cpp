/*
 * Lays out the application folders under a temporary folder, recording a test failure if either
 * cannot be made.
 */
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

namespace bw::test {

TestFolders::TestFolders()
{
    EXPECT_TRUE(m_base.isValid()) << "cannot create a temporary folder";
    m_folders = Folders::under(m_base.path());
    EXPECT_TRUE(m_folders.ensureExist());
}

} // namespace bw::test
