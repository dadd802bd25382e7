/*
 * Checks which links Shell agrees to open, and how it starts and collects child programs. The
 * launch test starts a real touch, waits for its end without collecting it, and then lets reap do
 * that.
 */
#include "engine/os/Shell.h"
#include "engine/core/Console.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>

using namespace eng;

TEST(Shell, OnlyWebLinksAreOpened) {
    // The scheme is matched in either case.
    for (const char* url :
         {"https://example.org/x?a=1&b=2", "HTTP://example.org", "mailto:someone@example.org"})
        EXPECT_TRUE(Shell::is_openable_link(url)) << url;
    // A scheme with nothing after it is refused, and so is a link with a line break in it.
    for (const char* url : {"", "https://", "file:///etc/passwd", "--help", "/usr/bin/true",
                            "javascript:alert(1)", "https://example.org/\nrm"})
        EXPECT_FALSE(Shell::is_openable_link(url)) << url;
    ConsoleCapture console;
    EXPECT_EQ(Shell::open_link("file:///etc/passwd"), ERR_INVALID_PARAMETER);
    EXPECT_TRUE(console.contains("[Shell] not a web link"));
}

// Arguments reach the program as they are, with no shell to read them, and the child is collected.
TEST(Shell, LaunchesByArgumentVectorAndReaps) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "lantrens-shell-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // A shell would split this name at the spaces and the semicolon and run the part in $( ).
    const std::string odd = (dir / "a file; touch $(echo x) *").string();
    int pid = 0;
    ASSERT_EQ(Shell::launch({"touch", odd}, &pid), OK);
    EXPECT_GT(pid, 0);
    // Waits for the end without collecting it: that is reap's work.
    siginfo_t info{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT), 0);
    EXPECT_EQ(Shell::reap(), 0);
    // waitpid gives -1 because the process is no longer a child of this one.
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1) << "already collected";
    EXPECT_TRUE(std::filesystem::exists(odd));
    // One entry shows that the name stayed whole; a split one would have made several files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()),
              1);

    ConsoleCapture console;
    EXPECT_EQ(Shell::launch({}), ERR_INVALID_PARAMETER);
    EXPECT_EQ(Shell::launch({"/nonexistent/program"}), FAILED);
    EXPECT_TRUE(console.contains("[Shell] /nonexistent/program cannot be started"));
    std::filesystem::remove_all(dir);
}
