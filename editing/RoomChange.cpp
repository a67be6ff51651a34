/*
 * Turns two room settings into a small change and applies it forwards or backwards. ChangeBetween
 * trims each differing text to one splice; MakeChange and TakeBackChange swap that stretch in
 * place. Neither checks the text it replaces, so the room must hold exactly the state the change
 * starts from.
 */
#include "RoomChange.h"

#include <algorithm>

namespace toval {

namespace {

// The position here is the index into RoomChange::texts, so reordering would put splices into the
// wrong text.
constexpr std::array<std::u16string SettingsTexts::*, 4> Texts = {
    &SettingsTexts::colorText, &SettingsTexts::mapText, &SettingsTexts::charText, &SettingsTexts::furniText};

}  // namespace

TextSplice SpliceBetween(std::u16string_view before, std::u16string_view after) {
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t start = 0;
    while (start < shorter && before[start] == after[start]) {
        ++start;
    }
    std::size_t end = 0;
    // The bound keeps the common end from overlapping the common start: "00" to "000" gives start
    // 2, end 0 and the splice {2, "", "0"}. Without it both zeros would match twice and the substr
    // lengths would wrap below zero.
    while (end < shorter - start && before[before.size() - 1 - end] == after[after.size() - 1 - end]) {
        ++end;
    }
    return {start, std::u16string(before.substr(start, before.size() - start - end)),
            std::u16string(after.substr(start, after.size() - start - end))};
}

bool RoomChange::empty() const {
    return tileBefore == tileAfter &&
           std::none_of(texts.begin(), texts.end(), [](const auto& splice) { return splice.has_value(); });
}

RoomChange ChangeBetween(const RoomSettings& before, const RoomSettings& after) {
    RoomChange change;
    for (std::size_t i = 0; i < Texts.size(); ++i) {
        const std::u16string& a = before.texts.*Texts[i];
        const std::u16string& b = after.texts.*Texts[i];
        // Equal texts keep an empty optional, which empty() relies on.
        if (a != b) {
            change.texts[i] = SpliceBetween(a, b);
        }
    }
    change.tileBefore = before.tileOption;
    change.tileAfter = after.tileOption;
    return change;
}

void MakeChange(RoomSettings& room, const RoomChange& change) {
    for (std::size_t i = 0; i < Texts.size(); ++i) {
        if (const std::optional<TextSplice>& splice = change.texts[i]) {
            (room.texts.*Texts[i]).replace(splice->at, splice->removed.size(), splice->inserted);
        }
    }
    room.tileOption = change.tileAfter;
}

// The offset holds in both directions because the text before it is common to both.
void TakeBackChange(RoomSettings& room, const RoomChange& change) {
    for (std::size_t i = 0; i < Texts.size(); ++i) {
        if (const std::optional<TextSplice>& splice = change.texts[i]) {
            (room.texts.*Texts[i]).replace(splice->at, splice->inserted.size(), splice->removed);
        }
    }
    room.tileOption = change.tileBefore;
}

}  // namespace toval
