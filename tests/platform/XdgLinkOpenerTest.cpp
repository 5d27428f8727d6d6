/*
 * Checks which addresses may be handed to an outside program and how that program is started. A
 * shell script plays the program and records what it received, and a path that does not exist
 * provokes the failure to start.
 */
#include "platform/XdgLinkOpener.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/TempDirectory.h"

namespace {

TEST(LinkOpenerTest, OnlyHttpHttpsAndMailtoAreAllowed) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The scheme is matched without regard to case, something must follow it, and a line break
    // anywhere refuses the address.
    const Case cases[] = {
        {"https://example.com/page?a=1&b=2", true},
        {"HTTP://example.com", true},
        {"mailto:help@example.com", true},
        {"mailto:", false},
        {"https:", false},
        {"https:/x", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-h", false},
        {"", false},
        {"https://example.com/\nrm -rf", false},
        {"example.com", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Platform::LinkOpener::IsAllowedUrl(c.url), c.allowed);
    }
}

TEST(XdgLinkOpenerTest, RefusedAddressStartsNothingAndIsLogged) {
    Engine::LogCapture log;
    Platform::XdgLinkOpener opener("/nonexistent/opener");
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    // The program does not exist either, so the "refused" wording shows that the address is
    // checked before any attempt to start it.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::WARNING, "[Link] refused to open file:///etc/passwd"));
}

TEST(XdgLinkOpenerTest, AddressReachesTheProgramAsOneUntouchedArgument) {
    TempDirectory dir;
    const auto script = dir.Path() / "opener.sh";
    const auto out = dir.Path() / "args.txt";
    {
        std::ofstream s(script);
        // Writes the argument count and first argument under a temporary name and then renames it,
        // so the waiting loop never sees a half-written file.
        s << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << out.string() << ".tmp\"\nmv \"" << out.string()
          << ".tmp\" \"" << out.string() << "\"\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // Appears only if some shell evaluates the $(touch ...) inside the address.
    const auto pwned = dir.Path() / "pwned";
    const std::string url = "https://example.com/a b;$(touch " + pwned.string() + ")&x='1'";
    Platform::XdgLinkOpener opener(script.string());
    ASSERT_TRUE(opener.Open(url));
    // Open does not wait for the program to finish, so allow up to 500 * 10 ms = 5 seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(TempDirectory::ReadBytes(out), "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(pwned));
}

TEST(XdgLinkOpenerTest, MissingProgramIsReportedNotThrown) {
    Engine::LogCapture log;
    Platform::XdgLinkOpener opener("/nonexistent/opener");
    EXPECT_FALSE(opener.Open("https://example.com"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::WARNING, "[Link] cannot start /nonexistent/opener"));
}

}  // namespace
