// What assistive technology reads and changes of a text box: its text, caret and selection, and
// changes only as far as the learner could make them: none to a disabled or read-only box, and
// no more text than the box's limit, cut between characters.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace platform {

// The accessible-interface factory for TextBox, installed by the first text box made.
QAccessibleInterface* accessibleTextBoxFor(const QString& className, QObject* object);

} // namespace platform
