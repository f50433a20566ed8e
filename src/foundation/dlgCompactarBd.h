#pragma once
// dlgCompactarBd: compacts (or repairs) the database file before the program's connection
// opens it. Start-up shows it modally when the file has grown past its size limit.
//
// "Aceptar" stops the synchroniser when this program started it, then works on the file
// through a connection of its own:
//   compaction: a dated backup beside the database ("yyyyMMddHH" + the database's
//   extension, written whole under a temporary name first), VACUUM, integrity check;
//   repair: the same backup, REINDEX, VACUUM, integrity check.
// The database file is changed only by the engine itself, in place, so it is never
// missing whatever step fails. A failing step shows its error and the dialog reports no
// success; `exito` tells the caller how it went. The dialog never ends the program.

#include <QDateTime>
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class dlgCompactarBd : public QDialog {
    Q_OBJECT
public:
    static dlgCompactarBd* instance();
    explicit dlgCompactarBd(QWidget* parent = nullptr);

    // True: compaction; false: repair. Set before showing.
    bool tipo = true;
    // The outcome of the last "Aceptar": true when every step succeeded.
    bool exito = false;

    // The work itself; each shows its own result or error and answers whether it succeeded.
    bool CompactarBase();
    bool RepararBd();

    // The backup of the database `rutaBase` taken at `momento`: its folder + "yyyyMMddHH" +
    // the database's extension (".db" when it has none).
    static QString RutaRespaldo(const QString& rutaBase, const QDateTime& momento);

    QLabel* lblText = nullptr;
    QLabel* imgBd = nullptr;
    QLabel* lblAvance = nullptr;  // the step under way
    QPushButton* cmdAceptar = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Form_Load();
    void cmdAceptar_Click();
    bool TerminarSincronizador();
    bool Trabajar(bool compactar);
    void Avance(const QString& paso);
};
