/*
 * Pins down how commands judge device messages and how generators hand commands out. A
 * parameterized table feeds single replies to the set check or the query check and compares the
 * verdict and, where given, the payload left in reply(). The remaining tests cover the two reply
 * parsers, the texts and active flags built from a mode, the commands that run a callback or
 * sleep, and the position, editing and ownership rules of the generators. No device is involved:
 * every reply is a literal passed straight to the command.
 */
#include "device/commands/command.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "device/commands/command_generator.h"
#include "tests/support/core/virtual_clock.h"

namespace zov {
namespace {

using namespace std::chrono_literals;
using VSR = command::VSR;
using VGR = command::VGR;

// Selects the command under test: a set confirmed by the default parser, a set confirmed by
// prefix_parser, or a query with no value to confirm.
enum class kind { set_echo, set_prefix, query_only };
enum class phase { set, get };

basic_command make(kind k) {
    switch (k) {
    case kind::set_echo:
        return basic_command(command_mode::both, "power on", "Z1POW", "1");
    case kind::set_prefix:
        // Passing the parser explicitly replaces the default echo comparison, which is what makes
        // shortened replies count as confirmation in the prefix cases.
        return basic_command(command_mode::both, "Entering ZOV mode", "ZOVREQ", "1", prefix_parser,
                             std::nullopt);
    case kind::query_only:
        // Leaves the switch so that the final return builds this command; every path through the
        // function then returns a value.
        break;
    }
    return basic_command(command_mode::both, "power state", "Z1POW");
}

struct classification_case {
    const char* name;
    kind command;
    phase when;
    std::string reply;
    // Held as an int because the two phases return different enums, VSR for a set and VGR for a
    // query.
    int expected;
    // An absent payload skips the check, while an empty string demands that reply() is empty.
    std::optional<std::string> payload; // reply() afterwards, when checked
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// It makes failures show the case name instead of the raw bytes.
void PrintTo(const classification_case& c, std::ostream* os) {
    *os << c.name;
}

class reply_classification : public ::testing::TestWithParam<classification_case> {};

TEST_P(reply_classification, classifies) {
    const auto& c = GetParam();
    auto cmd = make(c.command);
    // Both verdicts are cast to int so that one table can hold the cases of both phases.
    const int got = c.when == phase::set ? static_cast<int>(cmd.verify_setter(c.reply))
                                         : static_cast<int>(cmd.verify_getter(c.reply));
    EXPECT_EQ(got, c.expected) << c.name << ": reply '" << c.reply << "'";
    if (c.payload) {
        EXPECT_EQ(cmd.reply(), *c.payload);
    }
}

constexpr int accepted = static_cast<int>(VSR::accepted);
constexpr int rejected = static_cast<int>(VSR::rejected);
// "Unrelated" exists in both enums and gets one constant for each, so that no case depends on the
// two having the same number.
constexpr int set_unrelated = static_cast<int>(VSR::unrelated);
constexpr int done = static_cast<int>(VGR::done);
constexpr int retry = static_cast<int>(VGR::retry);
constexpr int failed = static_cast<int>(VGR::failed);
constexpr int get_unrelated = static_cast<int>(VGR::unrelated);

// For a set of "Z1POW1", a message is accepted when it is a prefix of that text or starts with it,
// so "", "Z1P" and "Z1POW1;x" pass while "Z1POW0" is unrelated. A refusal starts with "!" and may
// carry one extra character before the echoed text. For a query, a refusal counts only with the
// "?" of the query text, as in "!Z1POW?"; a matching mnemonic with the wrong value asks for a
// retry and still leaves its payload in reply().
INSTANTIATE_TEST_SUITE_P(
    all_rules, reply_classification,
    ::testing::Values(
        // Acknowledging a set text.
        classification_case{"echo", kind::set_echo, phase::set, "Z1POW1", accepted, std::nullopt},
        classification_case{"empty message", kind::set_echo, phase::set, "", accepted, std::nullopt},
        classification_case{"bare mnemonic", kind::set_echo, phase::set, "Z1POW", accepted, std::nullopt},
        classification_case{"shorter prefix", kind::set_echo, phase::set, "Z1P", accepted, std::nullopt},
        classification_case{"whole set text and more", kind::set_echo, phase::set, "Z1POW1;x", accepted,
                            std::nullopt},
        classification_case{"other value", kind::set_echo, phase::set, "Z1POW0", set_unrelated, std::nullopt},
        classification_case{"other command", kind::set_echo, phase::set, "MVOL50", set_unrelated,
                            std::nullopt},
        // Refusing a set text.
        classification_case{"refused echo", kind::set_echo, phase::set, "!Z1POW1", rejected, std::nullopt},
        classification_case{"bare refusal", kind::set_echo, phase::set, "!", rejected, std::nullopt},
        classification_case{"refusal with extra character", kind::set_echo, phase::set, "!xZ1POW1", rejected,
                            std::nullopt},
        classification_case{"double refusal", kind::set_echo, phase::set, "!!Z1POW1", rejected, std::nullopt},
        classification_case{"refusal of another text", kind::set_echo, phase::set, "!Q", set_unrelated,
                            std::nullopt},
        classification_case{"refusal of another command", kind::set_echo, phase::set, "!MVOL50",
                            set_unrelated, std::nullopt},
        // Query replies, echo parser.
        classification_case{"value confirmed", kind::set_echo, phase::get, "Z1POW1", done, "1"},
        classification_case{"value not yet set", kind::set_echo, phase::get, "Z1POW0", retry, "0"},
        classification_case{"query refused", kind::set_echo, phase::get, "!Z1POW?", failed, std::nullopt},
        classification_case{"query refused, extra character", kind::set_echo, phase::get, "!xZ1POW?", failed,
                            std::nullopt},
        classification_case{"refusal without ?", kind::set_echo, phase::get, "!Z1POW", get_unrelated,
                            std::nullopt},
        classification_case{"bare ! while querying", kind::set_echo, phase::get, "!", get_unrelated,
                            std::nullopt},
        classification_case{"other command's reply", kind::set_echo, phase::get, "MVOL50", get_unrelated, ""},
        // Query replies, prefix parser.
        classification_case{"prefix: full echo", kind::set_prefix, phase::get, "ZOVREQ1", done, "1"},
        classification_case{"prefix: bare mnemonic", kind::set_prefix, phase::get, "ZOVREQ", done, ""},
        classification_case{"prefix: short prefix", kind::set_prefix, phase::get, "Z", done, std::nullopt},
        classification_case{"prefix: other value", kind::set_prefix, phase::get, "ZOVREQ0", retry, "0"},
        classification_case{"prefix: ends with ?", kind::set_prefix, phase::get, "ZOVREQ?", retry, "?"},
        // Query-only commands.
        classification_case{"query only: payload", kind::query_only, phase::get, "Z1POWabc", done, "abc"},
        classification_case{"query only: other", kind::query_only, phase::get, "MVOL50", get_unrelated, ""},
        classification_case{"query only: refused", kind::query_only, phase::get, "!Z1POW?", failed, ""}),
    [](const auto& info) {
        std::string n = info.param.name;
        // GoogleTest allows only letters, digits and underscores in these names, so "refusal
        // without ?" becomes "refusal_without__". Two case names that differ only in punctuation
        // would collide.
        for (auto& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(reply_parsers, echo_and_prefix) {
    // echo_parser wants the whole set text without its closing ";". The shorter "Z1POW" fails, and
    // so does a set text that ends in ":" instead.
    EXPECT_TRUE(echo_parser("Z1POW1", "Z1POW1;"));
    EXPECT_FALSE(echo_parser("Z1POW", "Z1POW1;"));
    EXPECT_FALSE(echo_parser("Z1POW1", "Z1POW1:"));
    EXPECT_TRUE(prefix_parser("Z1", "Z1POW1;"));
    EXPECT_FALSE(prefix_parser("", "Z1POW1;"));
    // "Z1?" really is a prefix of the second text, so this case shows that the trailing "?" alone
    // is enough to refuse it.
    EXPECT_FALSE(prefix_parser("Z1?", "Z1?OW1;"));
}

TEST(basic_command, texts_requests_and_modes) {
    // The mode decides which half is active, not which texts exist: in getter mode the set text is
    // still built but its request is inactive.
    basic_command set(command_mode::getter, "power on", "Z1POW", "1", 20000ms);
    EXPECT_EQ(set.setter().text, "Z1POW1;");
    EXPECT_EQ(set.getter().text, "Z1POW?;");
    EXPECT_EQ(set.setter().timeout, 20000ms);
    EXPECT_FALSE(set.setter().active);
    EXPECT_TRUE(set.getter().active);

    // Without a value there is no set text, and setter mode leaves the query inactive, so neither
    // half of this command would be sent.
    basic_command query(command_mode::setter, "identity", "IDS");
    EXPECT_TRUE(query.setter().text.empty());
    EXPECT_EQ(query.getter().text, "IDS?;");
    EXPECT_EQ(query.getter().timeout, default_command_timeout);
    EXPECT_FALSE(query.getter().active);

    // send_only adds the closing ";" but builds no query text, so the getter stays empty even with
    // mode both.
    basic_command raw(send_only, command_mode::both, "start check", "FWCHECK0");
    EXPECT_EQ(raw.setter().text, "FWCHECK0;");
    EXPECT_TRUE(raw.getter().text.empty());
    EXPECT_TRUE(raw.setter().active);
    EXPECT_EQ(raw.verify_setter("FWCHECK0"), VSR::accepted);

    // Leaving the mode out of the send_only form gives none, which turns both halves off.
    basic_command quiet(send_only, "start check", "FWCHECK0");
    EXPECT_EQ(quiet.mode, command_mode::none);
    EXPECT_FALSE(quiet.setter().active);
    EXPECT_FALSE(quiet.getter().active);

    EXPECT_FALSE(set.sensitive());
    basic_command secret = basic_command(command_mode::both, "passcode", "CPC1", "4711").set_sensitive();
    EXPECT_TRUE(secret.sensitive());
    // The loggable prefix is the mnemonic alone, so the value does not appear in it.
    EXPECT_EQ(secret.loggable_prefix(), "CPC1");
    // The flag has to survive copying, or a copied command would lose its masking; the full text
    // to send is kept as well.
    basic_command copy = secret;
    EXPECT_TRUE(copy.sensitive());
    EXPECT_EQ(copy.set_text, "CPC14711;");
}

TEST(derived_commands, parser_callback_and_sleep) {
    std::string stored;
    // The callback receives the reply without its mnemonic, and its result decides between done
    // and failed. "ZOVCLS-3.5" arrives as "-3.5".
    parsed_query_command parsed(command_mode::both, "level", "ZOVCLS", [&](std::string_view p) {
        stored = p;
        return p != "bad";
    });
    EXPECT_EQ(parsed.verify_getter("ZOVCLS-3.5"), VGR::done);
    EXPECT_EQ(stored, "-3.5");
    EXPECT_EQ(parsed.verify_getter("ZOVCLSbad"), VGR::failed);
    EXPECT_EQ(parsed.verify_getter("OTHER"), VGR::unrelated);
    EXPECT_EQ(parsed.verify_getter("!ZOVCLS?"), VGR::failed);

    int calls = 0;
    // Here the callback returns the verdict itself. The counter shows that an unrelated message
    // does not reach it and that a matching one runs it once.
    callback_command cb(command_mode::both, "skip if not final version", "IDS", [&] {
        ++calls;
        return VGR::repeat_set;
    });
    EXPECT_EQ(cb.verify_getter("OTHER"), VGR::unrelated);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(cb.verify_getter("IDSX100"), VGR::repeat_set);
    EXPECT_EQ(calls, 1);

    // Installed before the sleep command runs, so that elapsed() starts at 0 and can be compared
    // exactly.
    testing::scoped_virtual_clock clock;
    sleep_command pause(command_mode::both, "Play tone for 1.5s", "IDS", 1500ms);
    // An unrelated message must not start the pause; the clock moves by 1500 ms only on the
    // matching reply.
    EXPECT_EQ(pause.verify_getter("OTHER"), VGR::unrelated);
    EXPECT_EQ(clock->elapsed(), 0ms);
    EXPECT_EQ(pause.verify_getter("IDSX100"), VGR::done);
    EXPECT_EQ(clock->elapsed(), 1500ms);
}

TEST(command_generators, run_rewind_and_edit) {
    basic_command_generator empty;
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_FALSE(empty.has_next());

    basic_command_generator gen;
    gen.add_set(command_mode::both, "power on", "Z1POW", "1")
        .add_query(command_mode::both, "identity", "IDS")
        .add_raw(command_mode::none, "reboot", "RST")
        .add_parsed("mode", "ZOVREQ", "1", prefix_parser);
    // An assertion that ends the test, because the loop and the edits below rely on these four
    // commands.
    ASSERT_EQ(gen.size(), 4u);
    std::vector<std::string> order;
    // next() has already advanced the index when a branch is evaluated, so the command just
    // returned sits at index() - 1. An empty set text marks a query-only command, whose query text
    // is recorded instead.
    while (gen.has_next())
        order.emplace_back(gen.next()->setter().text.empty() ? gen.commands[gen.index() - 1].query_text
                                                             : gen.commands[gen.index() - 1].set_text);
    EXPECT_EQ(order, (std::vector<std::string>{"Z1POW1;", "IDS?;", "RST;", "ZOVREQ1;"}));
    EXPECT_EQ(gen.index(), gen.size());
    // Rewinding moves only the position, so the same commands are handed out again from the first.
    gen.rewind();
    EXPECT_EQ(gen.index(), 0u);
    EXPECT_EQ(gen.next()->description(), "power on");

    gen.replace(1, basic_command(command_mode::both, "volume", "MVOL", "50"));
    EXPECT_EQ(gen.commands[1].set_text, "MVOL50;");
    // With four commands the last valid index is 3, so 4 is the first that throws.
    EXPECT_THROW(gen.replace(4, gen.commands[0]), std::out_of_range);

    basic_pcommand_generator pgen;
    auto& emplaced = pgen.emplace_command(command_mode::both, "volume", "MVOL", "50");
    EXPECT_EQ(emplaced.set_text, "MVOL50;");
    pgen.add(std::make_unique<basic_command>(command_mode::both, "identity", "IDS"));
    // Positions count from 0, so this skips the volume command and next() returns the identity
    // query, the last one.
    pgen.set_position(1);
    EXPECT_EQ(pgen.index(), 1u);
    EXPECT_EQ(pgen.next()->getter().text, "IDS?;");
    EXPECT_FALSE(pgen.has_next());
}

TEST(command_generators, shared_commands_outlive_the_generator) {
    auto shared = std::make_shared<basic_command>(command_mode::both, "identity", "IDS");
    {
        // The count of 2 is the local pointer plus the one the generator holds; the temporary list
        // is gone by the end of this statement.
        ref_command_generator gen({shared});
        EXPECT_EQ(shared.use_count(), 2);
        EXPECT_EQ(gen.next()->verify_getter("IDSX100"), VGR::done);
    }
    EXPECT_EQ(shared.use_count(), 1);
    // The generator handed out the same object rather than a copy, so the payload of "IDSX100" is
    // still readable after it is destroyed.
    EXPECT_EQ(shared->reply(), "X100");
}

} // namespace
} // namespace zov
