// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// frmMain's design: the client area, every control's place and every line's ends in twips, the
// captions and fonts of the operation options and of the command buttons, the window's icon
// and the states it opens in. frmMain's create* functions read it; the form reads the places
// again whenever it lays the window out at another scale. Moving a control is an edit of this
// file alone. The language options' captions, which are the languages' own, are in the captions'
// table by language.
#pragma once

#include "operation.h"
#include "placement.h"

#include <QColor>
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace drill::design {

// The window's client area at design, in twips.
inline constexpr double clientWidth = 6435;
inline constexpr double clientHeight = 5760;
// With the keypad, which stands to the right of the design's controls.
inline constexpr double keypadClientWidth = 8775;
// With a record, whose notice stands along the foot, below the command buttons.
inline constexpr double recordClientHeight = 6300;

struct TwipsRect {
    double left, top, width, height;
};

// A control's place in twips from the top left corner of its container, under the name the
// window's control table gives it; index is its index in its control array, or notInArray.
inline constexpr int notInArray = -1;
struct ControlPlace {
    std::string_view name;
    int index;
    TwipsRect twips;
};

// Every placed control, in the order of the window's control table, then the keypad's keys,
// placed only when the keypad is on, the record's notice, only when the lab records, and the
// class list's page, the learner picked and the notice of a list that cannot be read, only when
// the lab names a class list.
inline constexpr std::array<ControlPlace, 49> controlPlaces{{
    {"tbToolBar", notInArray, {0, 0, clientWidth, 540}},
    {"optLanguage", 0, {225, 135, 1365, 240}},
    {"optLanguage", 1, {1407, 90, 1365, 345}},
    {"optLanguage", 2, {2589, 90, 1365, 315}},
    {"optLanguage", 3, {3771, 90, 1365, 330}},
    {"optLanguage", 4, {4950, 90, 1365, 300}},
    {"Frame1", notInArray, {315, 675, 4245, 780}},
    {"optOperator", 0, {270, 180, 825, 555}},
    {"optOperator", 1, {1305, 180, 600, 555}},
    {"optOperator", 2, {2325, 270, 600, 405}},
    {"optOperator", 3, {3240, 270, 825, 330}},
    {"lblMessage", notInArray, {1125, 1575, 1755, 600}},
    {"lblMarksMessage", notInArray, {4680, 1215, 1665, 270}},
    {"lblMarks", notInArray, {4410, 1620, 60, 240}},
    {"lblDigits", notInArray, {3105, 2115, 615, 270}},
    {"lblNumber", 0, {630, 2520, 2355, 645}},
    {"lblNumber", 1, {630, 3330, 2355, 645}},
    {"lblSign", notInArray, {135, 3330, 330, 630}},
    {"txtDigits", 0, {3105, 2520, 375, 645}},
    {"vscDigits", 0, {3510, 2520, 285, 645}},
    {"txtDigits", 1, {3105, 3330, 375, 645}},
    {"vscDigits", 1, {3510, 3330, 285, 645}},
    {"lblAnswer", notInArray, {4005, 3645, 1365, 330}},
    {"txtAttempt", notInArray, {630, 4095, 2355, 555}},
    {"txtAnswer", notInArray, {3375, 4095, 1995, 555}},
    {"lblWrong", notInArray, {945, 4725, 1995, 420}},
    {"cmdCheck", 0, {1215, 5220, 1365, 465}},
    {"cmdCheck", 1, {2655, 5220, 1365, 465}},
    {"cmdCheck", 2, {4095, 5220, 1365, 465}},
    // Beside the numbers and the answer area, from the upper number's top to the buttons'
    // bottom: 7 8 9, 4 5 6, 1 2 3, then minus, 0 and the point, and backspace across the foot.
    {"cmdKey", 7, {6525, 2520, 645, 555}},
    {"cmdKey", 8, {7260, 2520, 645, 555}},
    {"cmdKey", 9, {7995, 2520, 645, 555}},
    {"cmdKey", 4, {6525, 3165, 645, 555}},
    {"cmdKey", 5, {7260, 3165, 645, 555}},
    {"cmdKey", 6, {7995, 3165, 645, 555}},
    {"cmdKey", 1, {6525, 3810, 645, 555}},
    {"cmdKey", 2, {7260, 3810, 645, 555}},
    {"cmdKey", 3, {7995, 3810, 645, 555}},
    {"cmdKey", 10, {6525, 4455, 645, 555}},
    {"cmdKey", 0, {7260, 4455, 645, 555}},
    {"cmdKey", 11, {7995, 4455, 645, 555}},
    {"cmdKey", 12, {6525, 5100, 2115, 555}},
    // Across the drill, below the command buttons.
    {"lblRecord", notInArray, {135, 5790, 6165, 450}},
    // Over the whole drill until a learner is picked: the heading and the names, within it.
    {"fraRoster", notInArray, {0, 0, clientWidth, clientHeight}},
    {"lblClass", notInArray, {315, 135, 5805, 345}},
    {"lblRoster", notInArray, {315, 495, 5805, 345}},
    {"lstLearner", notInArray, {315, 900, 5805, 4680}},
    // Above the marks, right of the operations: the name picked.
    {"lblLearner", notInArray, {4680, 675, 1665, 480}},
    // Where the record's notice stands; the record's news, when it comes, takes its place.
    {"lblRosterProblem", notInArray, {135, 5790, 6165, 450}},
}};

// A line's two ends in twips from the top left corner of the client area, under its name.
struct LineEnds {
    std::string_view name;
    double x1, y1, x2, y2;
};
inline constexpr std::array<LineEnds, 3> lineEnds{{
    {"Line3", 630, 4050, 3060, 4050},
    {"Line1", 0, 4725, 900, 5670},
    {"Line2", 855, 4725, 90, 5670},
}};

// A name that has rows in the table, checked as the window is compiled: a control placed, or a
// line drawn, under a name its table lacks does not build.
template <const auto& table> class RowName {
public:
    // Not explicit: the name is written as a literal where a control is made.
    consteval RowName(const char* name)
        : m_name(name) {
        if (std::ranges::none_of(table, [this](const auto& row) { return row.name == m_name; })) {
            throw "the table has no row of this name";
        }
    }
    constexpr std::string_view text() const { return m_name; }

private:
    std::string_view m_name;
};
using PlaceName = RowName<controlPlaces>;
using LineName = RowName<lineEnds>;

// Whether the table places each element of the control array once, and nothing beyond it.
constexpr bool placesEvery(std::string_view name, std::size_t count) {
    for (std::size_t index = 0; index < count; ++index) {
        if (std::ranges::count_if(controlPlaces, [&](const ControlPlace& place) {
                return place.name == name && place.index == static_cast<int>(index);
            }) != 1) {
            return false;
        }
    }
    return std::ranges::none_of(controlPlaces, [&](const ControlPlace& place) {
        return place.name == name && place.index >= static_cast<int>(count);
    });
}

// The place of the control of that name and index. A control array's element that has no row
// stops the program, in every build, as its window is made.
const TwipsRect& placeOf(PlaceName name, int index = notInArray);
// The ends of the line of that name.
const LineEnds& endsOf(LineName name);

// The operation options: each one's sign, in "Arial", which the window also shows with the
// numbers, at its own size. By arithmetic::Operation; what a screen reader calls each sign is
// in the captions' spoken words.
struct OperatorOption {
    const char* caption;
    double fontSize;
};
inline constexpr const char* operatorFontName = "Arial";
inline constexpr std::array<OperatorOption, arithmetic::operationCount> operatorOptions{{
    {"+", 27.75},
    {"-", 27.75},
    {"X", 18},
    {"\xF7", 27.75},
}};

// The command buttons' captions at load, by frmMain::CommandIndex, in "Arial" 14.25.
inline constexpr std::array<const char*, 3> commandCaptions{"&Check", "&Next", "E&xit"};

// The red of the wrong mark: the cross and "Wrong"; also of the notice that the answers are
// not being saved.
inline constexpr QColor wrongColour(0xFF, 0x00, 0x00);
// The size of the record's notice, in every language, in the font of the language's captions.
inline constexpr double recordNoticeFontSize = 12;
// The class list's heading and names, the name picked shown on the drill, and the notice of a
// list that cannot be read, in points.
inline constexpr double rosterFontSize = 14.25;
inline constexpr double learnerFontSize = 12;
// The font of a name in the Latin script; a name in another is drawn in the captions' font of
// a language of its script.
inline constexpr const char* latinNameFontName = "Arial";

// The window's icon: one picture for each size title bars and task bars ask for.
inline constexpr std::array<const char*, 2> iconPictures{":/icon/orlimo-16.png",
                                                         ":/icon/orlimo-32.png"};

// How the window opens, by platform::WindowShape.
inline constexpr std::array<Qt::WindowState, 3> windowStates{Qt::WindowNoState, Qt::WindowMaximized,
                                                             Qt::WindowFullScreen};

// How a window shown in the state (normal, maximised or full screen) is stored.
constexpr platform::WindowShape shapeFor(Qt::WindowState state) {
    return static_cast<platform::WindowShape>(std::ranges::find(windowStates, state) -
                                              windowStates.begin());
}

} // namespace drill::design
