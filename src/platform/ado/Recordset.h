#pragma once
// The row set the data classes work with: the whole result held in memory (a client-side
// cursor), navigable both ways, fields by name (without case) or by index. Row sets from
// an updatable query write their base table back through bound statements keyed on its
// primary key (or rowid); fabricated row sets live in memory only.
//
// Recordset is a handle: copies share one row set, like object references. A default
// constructed Recordset is "Nothing"; any member called on it raises vb::ErrObjectNotSet
// (except AppendField, which starts a fabricated row set).

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace ado {

class Connection;
struct RecordsetData;

enum CursorType { adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum LockType { adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3 };
enum ObjectState { adStateClosed = 0, adStateOpen = 1 };
enum EditMode { adEditNone = 0, adEditInProgress = 1, adEditAdd = 2 };
enum PositionEnum { adPosUnknown = -1, adPosBOF = -2, adPosEOF = -3 };

// Error numbers of the row set besides those of vb::ErrorNumber.
enum AdoError : int {
    adErrNotUpdatable = 3251,  // the row set does not allow the change (read-only)
    adErrInvalidArgument = 3001,
    adErrRowChanged = 3640,        // the row to write back is no longer in the table
    adErrIllegalOperation = 3219,  // not allowed in this context (fields of an open row set)
    adErrObjectOpen = 3705,        // not allowed when the object is open
};

// Field types of fabricated row sets (and the kind a column was read as).
enum DataType {
    adEmpty = 0,
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adBoolean = 11,
    adVariant = 12,
    adBigInt = 20,
    adNumeric = 131,
    adDBDate = 133,
    adDBTime = 134,
    adDBTimeStamp = 135,
    adVarChar = 200,
    adLongVarChar = 201,
    adVarWChar = 202,
    adLongVarWChar = 203,
    adLongVarBinary = 205,
};

// One column of the current row. A Field is a light handle into its row set; it stays
// valid as long as the row set is alive and reads the row that is current when used.
class Field {
public:
    Field() = default;
    // Copying a Field copies the handle (both read the same column); assigning one field
    // to another copies the value, as `rsDestino.Fields("x") = rsOrigen.Fields("x")` means.
    Field(const Field&) = default;
    Field& operator=(const Field& other)
    {
        if (this != &other) setValue(other.Value());
        return *this;
    }
    QString Name() const;
    DataType Type() const;
    QVariant Value() const;            // raises vb::ErrNoCurrentRow at EOF/BOF
    void setValue(const QVariant& v);  // only on updatable or fabricated row sets
    Field& operator=(const QVariant& v)
    {
        setValue(v);
        return *this;
    }
    bool IsNull() const { return Value().isNull(); }
    // Bytes of a binary value, characters of a text, 0 for Null. Reading it starts
    // GetChunk again from the first byte (the idiom: ActualSize, then the pieces).
    qint64 ActualSize() const;
    int DefinedSize() const;
    // Long binary access, in pieces.
    QByteArray GetChunk(qint64 length);  // the next `length` bytes from the last read position
    void AppendChunk(const QByteArray& bytes);

    // Conveniences with VB's conversions (Null raises vb::ErrInvalidNull, like VB).
    QString toString() const;  // Null gives "" (the program's habit of & "")
    double toDouble() const;
    qint32 toLong() const;
    bool toBool() const;

private:
    friend class Recordset;
    Field(std::shared_ptr<RecordsetData> d, int index) : m_d(std::move(d)), m_index(index) {}
    std::shared_ptr<RecordsetData> m_d;
    int m_index = -1;
};

class Recordset {
public:
    Recordset() = default;  // Nothing
    // New ADODB.Recordset: a closed row set without connection, ready for AppendField
    // and Open (a fabricated row set).
    static Recordset New();

    bool isNothing() const { return !m_d; }
    explicit operator bool() const { return !isNothing(); }

    // ---- state and navigation ----
    ObjectState State() const;
    bool Eof() const;  // EOF is a C macro; this is ADO's EOF
    bool Bof() const;
    void MoveFirst();  // on an empty row set raises vb::ErrNoCurrentRow, like ADO
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(int rows);
    int RecordCount() const;       // -1 never: the result is always whole
    int AbsolutePosition() const;  // 1-based; adPosBOF, adPosEOF, adPosUnknown when empty
    void setAbsolutePosition(int position);
    // A second Close raises vb::ErrClosedObject; a change not yet written with Update is dropped.
    void Close();

    // ---- fields ----
    int FieldCount() const;  // Fields.Count
    Field Fields(int index) const;
    Field Fields(const QString& name) const;  // without case; unknown name raises vb::ErrSubscript
    Field operator[](const QString& name) const { return Fields(name); }
    Field operator[](int index) const { return Fields(index); }
    bool HasField(const QString& name) const;
    QVariant Value(const QString& name) const { return Fields(name).Value(); }

    // ---- changes (updatable and fabricated row sets) ----
    LockType Lock() const;
    EditMode editMode() const;
    void AddNew();
    void Update();  // writes the pending new or changed row (moving off it does too)
    void CancelUpdate();
    void Delete();  // deletes the current row
    // The new row's autonumber after an Update of an added row (0 when none).
    qint64 LastInsertId() const;

    // ---- fabricated row sets (no connection) ----
    // Fields.Append before Open; Open() makes an empty, updatable, in-memory row set.
    // AppendField on Nothing first makes a New() row set (VB's "Dim rs As New Recordset").
    void AppendField(const QString& name, DataType type, int definedSize = 0);
    void Open();

    // ---- sorting and filtering of the rows in memory ----
    // Sort: "col [ASC|DESC], ..."; an empty text restores the original order.
    void setSort(const QString& sort);
    // Filter: a predicate on the current row; an empty function restores all rows.
    void setFilter(std::function<bool(const Recordset&)> keep);

    // Every value of the column `name` (without case) replaced by what `como` makes of it,
    // the column then of `type` and no longer written back: for a result whose texts the
    // station makes from the values the engine gave (any row set, a read-only one too). A
    // sort or filter in place is applied again, back to the first row. Raises as Fields(name)
    // for an unknown column, and adErrIllegalOperation while a change is pending.
    void ConvertirColumna(const QString& name, DataType type, const std::function<QVariant(const QVariant&)>& como);

    // Whole result access for helpers (grids, exports): rows x columns.
    QList<QVariant> RowValues() const;  // values of the current row

    // The current row's values in place, FieldCount() of them (no Field made, no value
    // copied): for fillers that read every cell of a large result. Valid until the row
    // set moves or changes; raises as Fields(i).Value() does when there is no current row.
    const QVariant* ValoresFilaActual() const;
    // Keeps the values ValoresFilaActual points at as they are for as long as the answer is
    // held, though the row set is closed, dropped, changed or filled anew (it changes a
    // copy of its own then): a grid loaded from a large result keeps its values and makes
    // a cell's text only when it is read.
    std::shared_ptr<const void> RetenerValores() const;

private:
    // The layer's own: Connection builds row sets from results.
    friend class Connection;
    friend struct RecordsetData;
    static Recordset create(std::shared_ptr<RecordsetData> d);
    RecordsetData& d() const;  // raises vb::ErrObjectNotSet for Nothing
    std::shared_ptr<RecordsetData> m_d;
};

}  // namespace ado

using ado::Field;
using ado::Recordset;
