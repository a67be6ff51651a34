/*
 * Follows a typed line through the chat: it is cleaned and cut, then kept in a log and shown for a
 * while as a bubble that stands, fades and goes. The tests pass the time in as milliseconds with
 * each call, so they can ask about exact moments without waiting. The last tests go through the
 * session, which adds the account name and the place of the speaker's head in the room.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chat.h"
#include "TestRoom.h"

namespace toval {
namespace {

struct CleaningCase {
    std::string name;
    std::u16string typed;
    std::u16string said;  // empty: nothing is said
};

class ChatCleaning : public ::testing::TestWithParam<CleaningCase> {};

// Say's result, the log and the bubbles must agree: text that cleans to nothing returns false and
// leaves no trace in either.
TEST_P(ChatCleaning, SaysTheCleanedText) {
    Chat chat;
    const CleaningCase& c = GetParam();
    EXPECT_EQ(chat.Say(c.typed, u"Ann", 0), !c.said.empty());
    if (c.said.empty()) {
        EXPECT_TRUE(chat.log().empty());
        EXPECT_TRUE(chat.BubblesAt(0).empty());
    } else {
        ASSERT_EQ(chat.log().size(), 1u);
        EXPECT_EQ(chat.log().back().text, c.said);
        EXPECT_EQ(chat.BubblesAt(0).at(0).text, c.said);
    }
}

// Control characters vanish without leaving a space, so of an escape sequence just the escape goes
// and "[31m" stays, while a tab, a CR, an LF or the pair CR LF becomes one space. The literal with
// \x07 is split because the b after it would be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, ChatCleaning,
    ::testing::Values(CleaningCase{"plain", u"hello", u"hello"},
                      CleaningCase{"trimmed", u"   hello there \t ", u"hello there"},
                      CleaningCase{"empty", u"", u""}, CleaningCase{"onlySpaces", u"      ", u""},
                      CleaningCase{"onlyOtherBlanks", u"\u00A0\u3000\u2003", u""},
                      CleaningCase{"onlyControls", u"\x01\x02\x1b\x7f\u0085\u009b", u""},
                      CleaningCase{"controlsDropped",
                                   u"a\x07"
                                   u"b\x1b[31mc",
                                   u"ab[31mc"},
                      CleaningCase{"lineEndsAreSpaces", u"one\r\ntwo\nthree\rfour\tfive",
                                   u"one two three four five"},
                      CleaningCase{"markupAsTyped", u"<b>x</b> &amp; <i>", u"<b>x</b> &amp; <i>"},
                      CleaningCase{"accentsAndCjk", u"café 你好 עולם", u"café 你好 עולם"},
                      CleaningCase{"emojiKept", u"hi \U0001F600", u"hi \U0001F600"},
                      CleaningCase{"loneSurrogatesDropped",
                                   std::u16string(u"a") + char16_t(0xD800) + u"b" + char16_t(0xDC00), u"ab"}),
    CaseName());

TEST(ChatCutting, AtTwoHundredCharactersWithAnEllipsis) {
    const std::u16string exactly(ChatTextLimit, u'a');
    EXPECT_EQ(CutChatText(exactly).text, exactly);
    EXPECT_FALSE(CutChatText(exactly).cut);

    // The ellipsis comes on top of the limit: 202 characters typed give the first 200 and the
    // ellipsis, 201 in all.
    const CutText cut = CutChatText(exactly + u"bc");
    EXPECT_TRUE(cut.cut);
    EXPECT_EQ(cut.text, exactly + u"\u2026");
    // Cut right after a word: the space goes.
    EXPECT_EQ(CutChatText(std::u16string(ChatTextLimit - 1, u'a') + u" bc").text,
              std::u16string(ChatTextLimit - 1, u'a') + u"\u2026");

    // A character outside the basic plane counts once and is never split.
    std::u16string faces;
    // Each face takes two char16_t, so 205 faces are 410 units and the cut keeps the first 400.
    for (std::size_t i = 0; i < ChatTextLimit + 5; ++i) {
        faces += u"\U0001F600";
    }
    const CutText cutFaces = CutChatText(faces);
    EXPECT_EQ(CharacterCount(cutFaces.text), ChatTextLimit + 1);
    EXPECT_EQ(cutFaces.text.substr(0, 2 * ChatTextLimit), faces.substr(0, 2 * ChatTextLimit));
}

TEST(ChatCutting, AMegabytePasteAndALongWordSayTheirFirstCharacters) {
    Chat chat;
    std::u16string paste;
    while (paste.size() < 1024 * 1024) {
        paste += u"all work and no play \r\n";
    }
    ASSERT_TRUE(chat.Say(paste, u"", 0));
    // Each line is 20 characters and two spaces, its own and its line end's: 200 end with "al".
    std::u16string said;
    for (int i = 0; i < 9; ++i) {
        said += u"all work and no play  ";
    }
    EXPECT_EQ(chat.log().back().text, said + u"al\u2026");

    ASSERT_TRUE(chat.Say(std::u16string(10000, u'w'), u"", 0));
    EXPECT_EQ(chat.log().back().text, std::u16string(ChatTextLimit, u'w') + u"\u2026");
}

struct NameCase {
    std::string name;
    std::u16string typed;
    std::u16string speaks;
};

class SpeakerNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(SpeakerNames, SpeakAs) {
    EXPECT_EQ(SpeakerName(GetParam().typed), GetParam().speaks);
}

// Names are cleaned like chat text but stop at 32 characters with no ellipsis, and a name that
// cleans to nothing becomes Guest.
INSTANTIATE_TEST_SUITE_P(
    Names, SpeakerNames,
    ::testing::Values(NameCase{"empty", u"", u"Guest"}, NameCase{"blank", u"  \t ", u"Guest"},
                      NameCase{"trimmed", u"  Ann Lee ", u"Ann Lee"},
                      NameCase{"thirtyTwo", std::u16string(32, u'n'), std::u16string(32, u'n')},
                      NameCase{"thirtyThree", std::u16string(33, u'n'), std::u16string(32, u'n')},
                      NameCase{"lineEnds", u"Ann\r\nLee\n", u"Ann Lee"},
                      NameCase{"onlyControls", u"\x01\x02", u"Guest"},
                      NameCase{"markup", u"<i>Ann</i>", u"<i>Ann</i>"}),
    CaseName());

TEST(ChatBubbles, StackNewestFirstAtMostFour) {
    Chat chat;
    for (int i = 1; i <= 6; ++i) {
        chat.Say(u"line " + std::u16string(1, char16_t(u'0' + i)), u"Ann", i * 10);
    }
    const std::vector<ShownBubble> shown = chat.BubblesAt(60);
    ASSERT_EQ(shown.size(), BubbleLimit);
    EXPECT_EQ(shown[0].text, u"line 6");
    EXPECT_EQ(shown[3].text, u"line 3");
    EXPECT_EQ(shown[0].name, u"Ann");
    EXPECT_EQ(chat.log().size(), 6u);
}

TEST(ChatBubbles, StandFourSecondsAndFortyMillisecondsACharacterThenFade) {
    Chat chat;
    chat.Say(u"hello", u"", 1000);  // 4000 + 5 x 40 = 4200 ms standing
    const ChatClock fadeFrom = 1000 + 4200;
    EXPECT_EQ(Chat::StandingTime(u"hello"), 4200);
    EXPECT_TRUE(chat.BubblesAt(999).empty());
    EXPECT_EQ(chat.BubblesAt(1000).at(0).opacity, 1.0);
    EXPECT_EQ(chat.BubblesAt(fadeFrom - 1).at(0).opacity, 1.0);
    // While a bubble stands, the next change is the start of its fade; during the fade it is the
    // next millisecond, and after the end there is none.
    EXPECT_EQ(chat.NextChange(1000), fadeFrom);
    EXPECT_EQ(chat.BubblesAt(fadeFrom).at(0).opacity, 1.0);
    EXPECT_DOUBLE_EQ(chat.BubblesAt(fadeFrom + 125).at(0).opacity, 0.5);
    EXPECT_EQ(chat.NextChange(fadeFrom + 125), fadeFrom + 126);
    EXPECT_TRUE(chat.BubblesAt(fadeFrom + BubbleFadeTime).empty());
    EXPECT_EQ(chat.NextChange(fadeFrom + BubbleFadeTime), std::nullopt);
    // Asking for an earlier moment after a later one still finds the bubble, so BubblesAt must not
    // throw away what has faded.
    EXPECT_EQ(chat.BubblesAt(fadeFrom).at(0).name, GuestName);
}

TEST(ChatBubbles, AShortLineCanGoBeforeALongerOneSaidEarlier) {
    Chat chat;
    chat.Say(std::u16string(100, u'a'), u"", 0);  // stands 8000 ms
    chat.Say(u"b", u"", 10);                      // stands 4040 ms
    // At 5000 the second line, which stood until 4050, has faded, while the first stands until
    // 8000, so bubbles cannot be dropped simply in the order they were said.
    EXPECT_EQ(chat.BubblesAt(5000).size(), 1u);
    EXPECT_EQ(chat.BubblesAt(5000).at(0).text.size(), 100u);
}

TEST(ChatBubbles, TwoHundredLinesInASecondKeepTheLogAndTheLastFour) {
    Chat chat;
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(chat.Say(u"line " + std::u16string(1, char16_t(u'A' + i % 26)), u"Ann", i * 5));
    }
    EXPECT_EQ(chat.log().size(), 200u);
    EXPECT_EQ(chat.BubblesAt(1000).size(), BubbleLimit);
    EXPECT_EQ(chat.BubblesAt(1000).at(0).serial, 200u);
}

TEST(ChatLog, KeepsTheLastThousandLines) {
    Chat chat;
    for (int i = 0; i < 1005; ++i) {
        chat.Say(u"x" + std::u16string(1, char16_t(u'0' + i % 10)), u"", i);
    }
    // Of 1005 lines the first five, said at 0 to 4, have fallen out at the front, while linesSaid
    // still counts them.
    EXPECT_EQ(chat.log().size(), ChatLogLimit);
    EXPECT_EQ(chat.linesSaid(), 1005u);
    EXPECT_EQ(chat.log().front().at, 5);
    EXPECT_EQ(chat.log().back().at, 1004);
    EXPECT_EQ(chat.lastSaid(), 1004);
}

TEST(ChatSession, TheAccountNameSpeaksAndTheHeadIsTheBodysTopMiddle) {
    TestRoom t;
    t.session.setAccountName(u"  Mira ");
    EXPECT_FALSE(t.session.Say(u"   ", 0));
    EXPECT_TRUE(t.session.Say(u"hi", 0));
    EXPECT_EQ(t.session.chat().log().back().name, u"Mira");
    const std::optional<PicturePoint> head = t.session.speakerHead();
    ASSERT_TRUE(head);
    // Integer division: a body 39 wide has its head 19 columns right of CharX.
    EXPECT_EQ(head->x, t.room.CharX + t.room.CharWidth / 2);
    EXPECT_EQ(head->y, t.room.CharY);

    // A room without a character has no head to speak over; the log still keeps the line.
    t.Run({u"OO"}, {u"XX"}, {u"00"});
    EXPECT_FALSE(t.session.speakerHead());
    EXPECT_TRUE(t.session.Say(u"anyone?", 0));
    // The blank line was refused, so "hi" and "anyone?" are the two; building a new room does not
    // clear the log.
    EXPECT_EQ(t.session.chat().log().size(), 2u);
}

TEST(ChatSession, SayingChangesNoPixelOfTheStageOrTheSnapshot) {
    TestRoom t;
    // These are copies, since references would compare each surface with itself. EraseCharacter
    // copies from the snapshot, so a bubble drawn there would come back with the next erase over
    // it.
    const Surface stage = *t.host.Stage();
    const Surface snapshot = *t.host.Snapshot();
    for (int i = 0; i < 10; ++i) {
        t.session.Say(u"<b>hello</b> \U0001F600", i);
    }
    EXPECT_TRUE(*t.host.Stage() == stage);
    EXPECT_TRUE(*t.host.Snapshot() == snapshot);
}

}  // namespace
}  // namespace toval
