// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/config.h"
#include "server/passwords.h"

#include <gtest/gtest.h>

namespace zarnix::server {
namespace {

// Checks the text formats the server starts from: its settings with the class sections, and the
// teachers file with its password hashes. A parse either gives a value or leaves a message in the
// error string, and the tests compare that message word for word because it has to lead a person
// to the faulty line. The password tests make a hash, then match it against right, wrong and
// damaged input.
TEST(ServerConfig, ReadsServerAndClasses) {
    std::string error;
    const auto config =
        parseConfig("# the school\nlisten = 0.0.0.0:8443\nteachers = /var/t\n"
                    "tls-cert = /c.pem\ntls-key = /k.pem\n\n[class 4b]\n"
                    "code = abcdefghijklmnop\nfolder = /srv/4b\nteachers = ada, bert\n",
                    "server.conf",
                    error);
    // The assertion stops the test here, since the lines below reach into the config and would
    // have nothing to read after a failed parse.
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->host, "0.0.0.0");
    EXPECT_EQ(config->port, 8443);
    ASSERT_EQ(config->classes.size(), 1u);
    EXPECT_EQ(config->classes[0].folder, "/srv/4b");
    // The list is split at the comma and the space after it is dropped, so "ada, bert" gives
    // "bert" and not " bert".
    EXPECT_EQ(config->classes[0].teachers, (std::vector<std::string>{"ada", "bert"}));
}

TEST(ServerConfig, RefusesWhatCannotBeRight) {
    // This section has both a code and a folder, so writing it twice leaves the repetition as the
    // only thing to refuse.
    const std::string good = "[class a]\ncode = abcdefghijklmnop\nfolder = /srv/a\n";
    const std::vector<std::pair<std::string, std::string>> cases{
        {"listen = here\n", "server.conf:1: listen wants HOST:PORT"},
        {"colour = red\n", "server.conf:1: unknown setting colour"},
        {"[class a]\ncode = short\n",
         "server.conf:2: a class code is 16 to 64 letters, digits, - or _"},
        {"[class a]\nfolder = srv/a\n", "server.conf:2: a class folder is an absolute path"},
        {"[class ../a]\n", "server.conf:1: a class name is letters, digits, - or _"},
        {"[class a]\nfolder = /srv/a\n", "server.conf: class a needs a code and a folder"},
        {good + good, "server.conf: class a repeats the name or code of another"},
        {"just words\n", "server.conf:1: not a setting (key = value) nor [class NAME]"},
    };
    for (const auto& [text, wanted] : cases) {
        std::string error;
        EXPECT_FALSE(parseConfig(text, "server.conf", error)) << text;
        EXPECT_EQ(error, wanted);
    }
}

TEST(Passwords, SaltedHashesMatchOnlyTheirPassword) {
    const std::string hash = hashPassword("right horse");
    EXPECT_TRUE(hash.starts_with("scrypt$"));
    // Each hash gets a salt of its own, so hashing the same password twice gives different text.
    // Two hashes can therefore not be compared; passwordMatches has to be used.
    EXPECT_NE(hash, hashPassword("right horse"));
    EXPECT_TRUE(passwordMatches("right horse", hash));
    for (const std::string& wrong :
         {std::string("right horsE"), std::string(""), std::string("right horse ")}) {
        EXPECT_FALSE(passwordMatches(wrong, hash)) << wrong;
    }
    // A damaged entry must count as no match. The last one is the true hash with its final two
    // characters cut off, so a comparison of only the part present would wrongly accept it.
    for (const std::string& stored : {std::string(""),
                                      std::string("right horse"),
                                      std::string("scrypt$30$8$1$00$00"),
                                      hash.substr(0, hash.size() - 2)}) {
        EXPECT_FALSE(passwordMatches("right horse", stored)) << stored;
    }
}

TEST(Passwords, TeachersFileRoundTrips) {
    std::string error;
    const auto teachers = parseTeachers("ada:scrypt$x\n# a note\nbert:scrypt$y\n", error);
    ASSERT_TRUE(teachers) << error;
    // The note is gone and the order of the teachers is kept, so writing the file back drops its
    // comments.
    EXPECT_EQ(teachersText(*teachers), "ada:scrypt$x\nbert:scrypt$y\n");
    EXPECT_FALSE(parseTeachers("no colon here\n", error));
    EXPECT_FALSE(parseTeachers("../x:hash\n", error));
    // The parser takes codes of 16 to 64 characters, and a random code of 22 must pass the same
    // check.
    EXPECT_TRUE(isClassCode(randomCode(22)));
}

} // namespace
} // namespace zarnix::server
