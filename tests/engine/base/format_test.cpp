/*
 * Checks that numbered places take their arguments, doubled braces become single, and places that
 * cannot be filled stay as written.
 */
#include "engine/base/format.h"

#include <gtest/gtest.h>

namespace Engine {

TEST(Format, FillsNumberedPlacesAndLeavesBrokenOnes)
{
    EXPECT_EQ(Format("{1} of {0}, {1}", 3, "two"), "two of 3, two");
    EXPECT_EQ(Format("{{0}} {{{0}}}", 7), "{0} {7}");
    EXPECT_EQ(Format("{2} {x} {0", 1), "{2} {x} {0");
    EXPECT_EQ(Format("{0}", "{0}"), "{0}");
}

} // namespace Engine
