// TebrinPOS: the program's entry point.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TebrinPOS"));
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("TebrinPOS"));
    w.show();
    return app.exec();
}
