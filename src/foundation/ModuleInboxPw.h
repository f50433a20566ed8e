#pragma once
// Module ModuleInboxPw: turns the next input box of the program into a password box.
// EnmascararInputBox arms a 100 ms one-shot timer on the given screen; the caller then
// opens the standard input box (ui::InputBox) with the application's title. When the
// timer fires, the open input box titled with the application's title gets its empty
// entry masked with the first character of `caracter`.

#include <QString>

class QWidget;

namespace ModuleInboxPw {

void EnmascararInputBox(QWidget* frm, const QString& caracter);

}  // namespace ModuleInboxPw
