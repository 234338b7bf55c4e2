// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What assistive technology reads and changes of a text box: its text, caret, selection and
// language (the box's locale), and changes only as far as the learner could make them: none to
// a disabled or read-only box, and no more text than the box's limit, cut between characters.
#pragma once

namespace platform {

// Describes every TextBox to assistive technology by this interface; the first text box made
// calls it.
void installAccessibleTextBox();

} // namespace platform
