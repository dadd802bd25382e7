/*
 * Drives the overlay through its calls and button signals, with no scene tree or frames. Mistakes
 * wait in line, one per file, and the front one is on screen. The overlay is visible as long as a
 * mistake is left.
 */
#include "Main/ErrorOverlay.h"

#include "engine/ui/Button.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorOverlay, ShowsOneMistakePerFileUntilItIsFixedOrIgnored) {
    ErrorOverlay overlay;
    EXPECT_FALSE(overlay.is_visible()) << "hidden while nothing is wrong";
    overlay.show_error({"/c/a.flfl", 7, "empty line", "Rosa:"});
    EXPECT_TRUE(overlay.is_visible());
    EXPECT_EQ(overlay.get_location_text(), "/c/a.flfl:7: empty line");
    EXPECT_EQ(overlay.get_line_text(), "7 │ Rosa:");

    // The next mistake of the same file takes its place; another file's waits behind it.
    overlay.show_error({"/c/a.flfl", 9, "unknown command", "@dance"});
    overlay.show_error({"/c/sim/sim.yaml", 0, "the running city cannot take new nodes x", ""});
    // Three calls leave two entries, since both /c/a.flfl mistakes share one.
    ASSERT_EQ(overlay.get_entries().size(), 2u);
    EXPECT_EQ(overlay.get_location_text(), "/c/a.flfl:9: unknown command");

    int reloads = 0;
    overlay.reload_requested.connect([&reloads] { ++reloads; });
    overlay.get_button("Reload")->pressed.emit();
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(overlay.get_entries().size(), 2u) << "Reload asks; only a fixed file clears";

    // Ignore drops the entry on screen, which brings the one for sim.yaml forward.
    overlay.get_button("Ignore")->pressed.emit();
    EXPECT_EQ(overlay.get_location_text(), "/c/sim/sim.yaml: the running city cannot take new nodes x")
        << "a mistake without a line names the file alone";
    EXPECT_EQ(overlay.get_line_text(), "");
    overlay.clear_file("/c/sim/sim.yaml");
    EXPECT_FALSE(overlay.is_visible());
    EXPECT_FALSE(overlay.is_shown());
}

} // namespace
