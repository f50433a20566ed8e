#pragma once
// Form frmMensaje: a modal message with a list of rows under it, for reports such as the
// products whose recipe cost is inconsistent. The caller sets lblCaption, the window
// title and the row set (rst), then shows it modally; "Cerrar" closes it.

#include "platform/ado/Recordset.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

class frmMensaje : public QDialog {
    Q_OBJECT
public:
    static frmMensaje* instance();

    QLabel* lblCaption = nullptr;  // the message, Arial 15.75 (12 when long)
    QTableWidget* lstFilas = nullptr;
    QPushButton* cmdCerrar = nullptr;

    // The rows to list: every column of every row, from the first row on.
    void setRst(const ado::Recordset& rst);
    ado::Recordset rst() const { return m_rst; }

    frmMensaje();
    ~frmMensaje() override;

private:
    ado::Recordset m_rst;
};
