#include <gtest/gtest.h>

#include <string>

#include "frontends/shared/HostPlaces.h"

namespace zx::frontend {
namespace {

// The home folder shows as ~ only where whole names match.
TEST(HostPlacesShown, TheHomeFolderIsTildeOnlyAsAWholeName) {
    const struct {
        const char* home;
        const char* path;
        const char* shown;
    } cases[] = {
        {"/home/ann", "/home/ann/Documents/zandrex", "~/Documents/zandrex"},
        {"/home/ann/", "/home/ann/Pictures/zandrex", "~/Pictures/zandrex"},
        {"/home/ann", "/home/ann", "~"},
        {"/home/ann", "/home/ann2/zandrex", "/home/ann2/zandrex"},
        {"/home/ann", "/home/an/zandrex", "/home/an/zandrex"},
        {"/home/ann", "/srv/saves", "/srv/saves"},
        {"/home/ann", "/home/ann/../bob/saves", "/home/ann/../bob/saves"},
        {"/", "/zandrex", "/zandrex"},
        {"", "/home/ann/zandrex", "/home/ann/zandrex"},
    };
    for (const auto& c : cases) {
        HostPlaces host;
        if (*c.home != '\0') {
            host.environment["HOME"] = c.home;
        }
        EXPECT_EQ(host.shown(c.path), c.shown) << c.home << " " << c.path;
    }
}

}  // namespace
}  // namespace zx::frontend
