// Where the saved game goes: the data home, else the player's home, which without HOME is the account's own
// from the password database, never the current folder.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/SystemPaths.h"

namespace {

// Sets or unsets a variable for one test and puts the old value back afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The account's home as the system's own tool reports it.
std::string accountHome()
{
    const std::string command = "getent passwd " + std::to_string(::getuid()) + " | cut -d: -f6";
    std::string home;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            home += buffer;
        ::pclose(pipe);
    }
    while (!home.empty() && home.back() == '\n')
        home.pop_back();
    return home;
}

TEST(UserFolder, DataHomeThenHomeThenTheAccountsHome)
{
    const std::string account = accountHome();
    ASSERT_FALSE(account.empty()) << "no password database entry for this user";
    struct Case {
        const char* dataHome;
        const char* home;
        std::string folder;
    };
    const Case cases[] = {
        {"/data", "/home/player", "/data/kestrelon/"},
        {"/data/", nullptr, "/data/kestrelon/"},
        {nullptr, "/home/player", "/home/player/.local/share/kestrelon/"},
        {"relative/data", "/home/player", "/home/player/.local/share/kestrelon/"},  // only a full path counts
        {nullptr, nullptr, account + "/.local/share/kestrelon/"},
        {"", "", account + "/.local/share/kestrelon/"},
        {nullptr, "home", account + "/.local/share/kestrelon/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME ") + (c.dataHome ? c.dataHome : "unset") + ", HOME "
                     + (c.home ? c.home : "unset"));
        ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(userDataFolderPath(), c.folder);
    }
}

}  // namespace
