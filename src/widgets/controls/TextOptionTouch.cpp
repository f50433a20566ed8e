#include "TextOptionTouch.h"

#include "RecursosControles.h"
#include "xcKeypad.h"
#include "platform/ui/Twips.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>

TextOptionTouch::TextOptionTouch(QWidget* parent) : QWidget(parent)
{
    IniciarRecursosControles();
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(ui::RectTw(0, 0, 3735, 375));
    Text1->setFont(QFont(QStringLiteral("Arial"), 12));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(ui::RectTw(3765, 0, 480, 435));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(QIcon(QStringLiteral(":/controles/teclado.png")).pixmap(28, 28));

    xcKeypad_ = new xcKeypad(this);
    xcKeypad_->setObjectName(QStringLiteral("xcKeypad"));
    xcKeypad_->move(0, ui::Px(600));
    xcKeypad_->hide();

    xcKeyboard = new QWidget(this);
    xcKeyboard->setObjectName(QStringLiteral("xcKeyboard"));
    xcKeyboard->setGeometry(ui::RectTw(2600, 600, 1600, 3000));
    xcKeyboard->hide();

    resize(ui::SizeTw(4245, 450));
}

QSize TextOptionTouch::sizeHint() const
{
    return ui::SizeTw(4245, 450);
}

QVariant TextOptionTouch::PosicionarComponentes()
{
    Image1->move(width() - Image1->width(), 0);
    Text1->setGeometry(0, 0, width() - Image1->width(), Text1->height());
    if (!xcKeypad_->isVisibleTo(this) && !xcKeyboard->isVisibleTo(this))
        resize(width(), Text1->height());
    return {};
}
