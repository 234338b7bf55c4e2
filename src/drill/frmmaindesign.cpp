// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frmmaindesign.h"

#include "keypad.h"
#include "languagecaptions.h"

#include <QtGlobal>

namespace drill::design {

// Each control array of the window has a place for every element: one more language,
// operation or key is a row here too.
static_assert(placesEvery("optLanguage", captions::languageCount), "a place for every language");
static_assert(placesEvery("optOperator", arithmetic::operationCount),
              "a place for every operation");
static_assert(placesEvery("cmdCheck", commandCaptions.size()), "a place for every command");
static_assert(placesEvery("cmdKey", platform::Keypad::keyCount), "a place for every key");
// The two numbers of a problem, each with its digit count and selector.
static_assert(placesEvery("lblNumber", 2) && placesEvery("txtDigits", 2) &&
                  placesEvery("vscDigits", 2),
              "a place for each number");

const TwipsRect& placeOf(PlaceName name, int index) {
    const auto row = std::ranges::find_if(controlPlaces, [&](const ControlPlace& place) {
        return place.name == name.text() && place.index == index;
    });
    if (row == controlPlaces.end()) {
        qFatal("frmMain's design has no place for %.*s(%d)", int(name.text().size()),
               name.text().data(), index);
    }
    return row->twips;
}

const LineEnds& endsOf(LineName name) {
    // The name is checked as it is compiled: the row is there.
    return *std::ranges::find_if(lineEnds,
                                 [&](const LineEnds& ends) { return ends.name == name.text(); });
}

} // namespace drill::design
