#pragma once
// Keys as the program's handlers see them: KeyCode (the key, in the desktop's virtual-key
// numbering: 13 Enter, 27 Escape, 37 to 40 the arrows, 48 to 57 digits, 65 to 90 letters,
// 112 on F1...) and KeyAscii (the character a key types, 0 for keys that type none).

#include <QKeyEvent>
#include <QString>

namespace ui {

enum KeyCodeVB : int {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKeyF1 = 112,
};

// KeyCode of a Qt key (0 when the program has no code for it).
inline int KeyCodeDe(int teclaQt)
{
    switch (teclaQt) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    default: break;
    }
    if (teclaQt >= Qt::Key_0 && teclaQt <= Qt::Key_9)
        return teclaQt;  // 48..57
    if (teclaQt >= Qt::Key_A && teclaQt <= Qt::Key_Z)
        return teclaQt;  // 65..90
    if (teclaQt >= Qt::Key_F1 && teclaQt <= Qt::Key_F24)
        return vbKeyF1 + (teclaQt - Qt::Key_F1);
    return 0;
}

// Shift state of a key event as the program reads it: 1 Shift, 2 Ctrl, 4 Alt.
inline int ShiftDe(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// KeyAscii of a key event: the code of the character it types, 0 when it types none
// (arrows, Delete, function keys).
inline int KeyAsciiDe(const QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return 13;
    if (e->key() == Qt::Key_Backspace)
        return 8;
    const QString t = e->text();
    if (t.isEmpty())
        return 0;
    const int c = t.at(0).unicode();
    if (c == 127 || c == 9 || c == 27)  // Delete, Tab and Escape type nothing into a box
        return 0;
    return c;
}

// The Qt key that types a character (for events made up from a KeyAscii).
inline int TeclaQtDe(int keyAscii)
{
    if (keyAscii == 13)
        return Qt::Key_Return;
    if (keyAscii == 8)
        return Qt::Key_Backspace;
    if (keyAscii >= 'a' && keyAscii <= 'z')
        return Qt::Key_A + (keyAscii - 'a');
    return keyAscii;  // Qt's keys for printable Latin-1 characters are their codes
}

}  // namespace ui
