// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's forms as a whole: which are loaded, in the order they were loaded, and the end
// of the program, which ends them all at once.
#pragma once

#include <QList>

namespace platform {

class Form;

// Counts the form as loaded from now on, after every form loaded before it; for Form itself,
// as it loads.
void markLoaded(Form& form);

// The program's windows that are loaded and shown, in the order they were loaded.
QList<Form*> loadedForms();

// Ends the program at once: the event loop returns, no further event is delivered and no form
// is asked to unload.
void endProgram();

} // namespace platform
