/*
 * Keeps a set of rows in memory behind a cursor and writes changes back one row at a time.
 * Recordset and Field are light handles on one shared RecordsetData, so a move or an edit made
 * through one handle shows in the others on the same data. Rows stay where they were stored;
 * `order` lists the visible ones and `pos` walks that list from -1 (before the first) to its size
 * (past the last). Assigning a field or calling AddNew opens an edit, which Update sends to the
 * Connection, or just accepts in a row set built by hand, and which CancelUpdate undoes. Moving,
 * sorting, filtering or adding a row while an edit is pending saves it first.
 */
#include "Recordset.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

#include "Connection.h"
#include "RecordsetData.h"
#include "platform/vb/VB.h"

namespace ado {

namespace {

const QString kSource = QStringLiteral("Recordset");

[[noreturn]] void raise(int number, const QString& text)
{
    throw vb::Error(number, text, kSource);
}

[[noreturn]] void noCurrentRow()
{
    raise(vb::ErrNoCurrentRow, QStringLiteral("BOF o EOF es True, o el registro actual se eliminó. "
                                              "La operación solicitada requiere un registro actual."));
}

[[noreturn]] void readOnly()
{
    raise(adErrNotUpdatable,
          QStringLiteral("El conjunto de registros es de solo lectura: no admite cambios."));
}

// Narrows to int when the value fits, since sizeOf reports by stored type: 7 is kept as int (4
// bytes), 3000000000 stays qint64 (8 bytes).
QVariant intValue(qint64 v)
{
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return QVariant(int(v));
    return QVariant(v);
}

// Bool is left out on purpose of the callers: coerce has to turn True into -1, which toLongLong
// would give as 1.
bool isIntegral(const QVariant& v)
{
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return true;
        default:
            return false;
    }
}

bool isNumber(const QVariant& v)
{
    return isIntegral(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float ||
           v.typeId() == QMetaType::Bool;
}

bool isDateValue(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// A bare date counts as midnight, so it sorts equal to a date and time at 00:00 of that day.
QDateTime asDateTime(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
}

// A value assigned to a field becomes the column's kind, with VB's conversions
// (regional numbers, halves to even); text that is no number/date raises a type mismatch.
QVariant coerce(const ColumnInfo& c, const QVariant& v)
{
    // A null is stored with the column's own null type, so the cell stays typed although it holds
    // no value.
    if (!v.isValid() || v.isNull()) return QVariant(c.nullType);
    switch (c.kind) {
        case ColKind::Int: {
            if (isIntegral(v)) return intValue(v.toLongLong());
            // True is -1 in VB, and a numeric column keeps it so.
            if (v.typeId() == QMetaType::Bool) return QVariant(v.toBool() ? -1 : 0);
            const double d = vb::CDbl(v);
            // The bound lies just under the largest qint64 (about 9.22e18), so the cast below
            // cannot overflow; infinities and NaN are stopped here as well. Integer input has
            // already returned and does not pass through double, which would lose digits.
            if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
                raise(vb::ErrOverflow, vb::ErrorDescription(vb::ErrOverflow));
            // 2.5 becomes 2 and 3.5 becomes 4.
            return intValue(qint64(std::nearbyint(d)));  // the default rounding is half to even
        }
        case ColKind::Double:
            return QVariant(vb::CDbl(v));
        case ColKind::Bool:
            return QVariant(vb::CBool(v));
        // A Date column can hold two types: midnight is reduced to a plain QDate, while a value
        // with a time of day stays a QDateTime. Code that reads these cells has to accept both, as
        // compareValues does.
        case ColKind::Date: {
            if (v.typeId() == QMetaType::QDate) return v;
            const QDateTime dt = vb::CDate(v);
            return dt.time() == QTime(0, 0) ? QVariant(dt.date()) : QVariant(dt);
        }
        case ColKind::DateTime:
            if (v.typeId() == QMetaType::QDate) return QVariant(QDateTime(v.toDate(), QTime(0, 0)));
            return QVariant(vb::CDate(v));
        case ColKind::Text:
            if (v.typeId() == QMetaType::QString) return v;
            return QVariant(vb::CStr(v));
        case ColKind::Blob:
            if (v.typeId() == QMetaType::QString) return QVariant(v.toString().toUtf8());
            return QVariant(v.toByteArray());
        case ColKind::Any:
            break;
    }
    return v;
}

// Sort order of two values: Null first, numbers as numbers, dates as dates, text
// without case.
int compareValues(const QVariant& a, const QVariant& b)
{
    const bool an = a.isNull(), bn = b.isNull();
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    if (isNumber(a) && isNumber(b)) {
        // Two integers are compared as qint64 because double cannot tell neighbours apart above
        // 2^53: 9007199254740992 and 9007199254740993 would come out equal.
        if (isIntegral(a) && isIntegral(b)) {
            const qint64 x = a.toLongLong(), y = b.toLongLong();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (isDateValue(a) && isDateValue(b)) {
        const QDateTime x = asDateTime(a), y = asDateTime(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Mixed kinds end here too and compare as text, so the number 10 sorts before the text "9".
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

// The size ActualSize reports: bytes for a blob, UTF-16 units for text, and a fixed width by
// stored type for the rest. Null is 0.
qint64 sizeOf(const QVariant& v)
{
    if (v.isNull()) return 0;
    switch (v.typeId()) {
        case QMetaType::QByteArray:
            return static_cast<const QByteArray*>(v.constData())->size();
        case QMetaType::QString:
            return static_cast<const QString*>(v.constData())->size();
        case QMetaType::Bool:
            return 2;
        case QMetaType::Int:
            return 4;
        default:
            return 8;
    }
}

// The bytes GetChunk cuts and AppendChunk extends. Anything that is not a blob goes through its
// text in UTF-8, so the number 12 gives two bytes.
QByteArray bytesOf(const QVariant& v)
{
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QByteArray) return *static_cast<const QByteArray*>(v.constData());
    return v.toString().toUtf8();
}

}  // namespace

// ---------------------------------------------------------------- cell blocks

namespace {
// Cell arrays of exactly kCells, waiting for the next CellBlock. Row sets of different threads may
// share them, so `free` is touched only under `lock`, and each array goes in with its used cells
// already emptied.
struct BlockPool {
    std::mutex lock;
    std::vector<QVariant*> free;
    static constexpr size_t kMax = 128;  // 8 MB of cells kept at most
};
// The pool is not destroyed at exit, so a CellBlock that dies during static destruction still
// finds it.
BlockPool& pool()
{
    static BlockPool* p = new BlockPool;  // lives to the end of the process
    return *p;
}
}  // namespace

// Requests up to kCells are rounded up to it, which makes the arrays interchangeable and fit for
// the pool; a larger request gets an array of its own size, which is freed rather than pooled. The
// array is allocated after the lock has been released.
CellBlock::CellBlock(int cells) : m_p(nullptr), m_n(std::max(cells, kCells))
{
    if (m_n == kCells) {
        BlockPool& bp = pool();
        std::lock_guard<std::mutex> g(bp.lock);
        if (!bp.free.empty()) {
            m_p = bp.free.back();
            bp.free.pop_back();
            return;
        }
    }
    m_p = new QVariant[size_t(m_n)];
}

// Returns a standard array to the pool, or frees it when the pool is full or the size is not the
// standard one.
CellBlock::~CellBlock()
{
    if (!m_p) return;
    if (m_n == kCells) {
        // Empties just the first m_used cells, so m_used has to cover each cell written; one
        // beyond it would carry its old value to the next owner. This runs before the lock is
        // taken, so that freeing long texts and blobs does not hold up other threads.
        for (int i = 0, n = std::min(m_used, m_n); i < n; ++i)
            if (m_p[i].isValid()) m_p[i] = QVariant();
        BlockPool& bp = pool();
        std::lock_guard<std::mutex> g(bp.lock);
        if (bp.free.size() < BlockPool::kMax) {
            bp.free.push_back(m_p);
            return;
        }
    }
    delete[] m_p;
}

// ---------------------------------------------------------------- RecordsetData

int RecordsetData::columnIndex(const QString& name) const
{
    // The lookup goes from strict to loose: exact name, name without case, base name, then the
    // part after the last dot. In the first three passes the leftmost column wins.
    for (int i = 0; i < ncols; ++i)  // the usual case, spelled as the column: no case folding
        if (cols[size_t(i)].name == name) return i;
    for (int i = 0; i < ncols; ++i)
        if (cols[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    for (int i = 0; i < ncols; ++i)
        if (cols[size_t(i)].baseName.compare(name, Qt::CaseInsensitive) == 0) return i;
    // "R.Codigo" where only one column is called Codigo
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) {
        const QStringView bare = QStringView(name).mid(dot + 1);
        int found = -1;
        for (int i = 0; i < ncols; ++i) {
            if (cols[size_t(i)].baseName.compare(bare, Qt::CaseInsensitive) == 0) {
                // A second match makes the short name ambiguous, and the lookup fails instead of
                // picking one: "R.Codigo" with two columns called Codigo gives -1.
                if (found >= 0) return -1;
                found = i;
            }
        }
        return found;
    }
    return -1;
}

// Recomputes the visible rows from storage: drops the deleted, applies the filter, sorts, and
// stands on the first row. Callers must have no edit pending. An unknown sort column or a
// predicate that throws leaves the work half done, so setSort and setFilter catch it and rebuild.
// `self` must own this same object, as the probe handle is made from it.
void RecordsetData::rebuildOrder(const std::shared_ptr<RecordsetData>& self)
{
    order.clear();
    order.reserve(size_t(nrows));
    for (int r = 0; r < nrows; ++r)
        if (!deleted[size_t(r)]) order.push_back(r);
    if (filter) {
        std::vector<int> kept;
        // Puts probeRow back to -1 even when the predicate throws; otherwise the row set would
        // stay fixed on a candidate row.
        struct ProbeGuard {
            RecordsetData* d;
            ~ProbeGuard() { d->probeRow = -1; }
        } guard{this};
        // The predicate sees a handle on this very row set, positioned on each candidate.
        const Recordset probe = Recordset::create(self);
        // The loop walks `order` while the predicate runs, so a predicate may read fields but must
        // not add or delete rows or sort through the handle.
        for (int r : order) {
            probeRow = r;
            if (filter(probe)) kept.push_back(r);
        }
        order.swap(kept);
    }
    if (!sort.trimmed().isEmpty()) {
        struct Key {
            int col;
            bool desc;
        };
        std::vector<Key> keys;
        // "Fecha DESC, [Codigo]" gives two keys: Fecha descending, then Codigo ascending. Empty
        // parts are skipped, and a name that contains a comma cannot be given.
        for (const QString& part : sort.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            QString spec = part.trimmed();
            bool desc = false;
            // The space before the word matters: a column whose name merely ends in "DESC" is not
            // cut.
            if (spec.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
                desc = true;
                spec.chop(5);
            } else if (spec.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
                spec.chop(4);
            }
            spec = spec.trimmed();
            if (spec.startsWith(QLatin1Char('[')) && spec.endsWith(QLatin1Char(']')))
                spec = spec.mid(1, spec.size() - 2);
            const int col = columnIndex(spec);
            if (col < 0)
                raise(vb::ErrSubscript, QStringLiteral("No se encontró el campo %1 para ordenar.").arg(spec));
            keys.push_back({col, desc});
        }
        // The first key that differs decides. Rows equal in all keys keep their stored order,
        // which the stable sort guarantees.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            for (const Key& k : keys) {
                const int c = compareValues(cell(a, k.col), cell(b, k.col));
                // DESC reverses the whole comparison, so nulls, first when ascending, come last.
                if (c != 0) return k.desc ? c > 0 : c < 0;
            }
            return false;
        });
    }
    // With no rows left, position 0 is also the end, so Eof and Bof are both true.
    pos = 0;
    currentDeleted = false;
    chunkRow = appendToRow = -1;
}

// ---------------------------------------------------------------- Recordset

Recordset Recordset::create(std::shared_ptr<RecordsetData> d)
{
    Recordset rs;
    rs.m_d = std::move(d);
    return rs;
}

// Starts a row set built by hand: closed and without columns. AppendField gives it columns, Open
// makes it usable, and then AddNew can fill it.
Recordset Recordset::New()
{
    auto d = std::make_shared<RecordsetData>();
    d->open = false;
    d->fabricated = true;
    d->lock = adLockOptimistic;
    return create(d);
}

// An empty handle behaves like a VB object variable that is Nothing: using it raises the
// object-not-set error.
RecordsetData& Recordset::d() const
{
    if (!m_d) raise(vb::ErrObjectNotSet, vb::ErrorDescription(vb::ErrObjectNotSet));
    return *m_d;
}

namespace {
RecordsetData& openData(RecordsetData& d)
{
    if (!d.open)
        raise(vb::ErrClosedObject, QStringLiteral("No se permite la operación si el objeto está cerrado."));
    return d;
}

// Ends any piecewise read or write: the next GetChunk starts at the first byte and the next
// AppendChunk replaces the value.
void resetChunks(RecordsetData& d)
{
    d.chunkRow = d.appendToRow = -1;
}
}  // namespace

ObjectState Recordset::State() const
{
    return d().open ? adStateOpen : adStateClosed;
}

// Right after Delete neither Eof nor Bof is true, even if no rows are left, until a move clears
// currentDeleted.
bool Recordset::Eof() const
{
    const RecordsetData& x = openData(d());
    return !x.currentDeleted && (x.order.empty() || x.pos >= int(x.order.size()));
}

bool Recordset::Bof() const
{
    const RecordsetData& x = openData(d());
    return !x.currentDeleted && (x.order.empty() || x.pos < 0);
}

void Recordset::MoveFirst()
{
    RecordsetData& x = openData(d());
    // The save comes before the position changes, so if it raises, the cursor is still on the row
    // being edited.
    if (x.edit != adEditNone) Update();
    if (x.order.empty()) noCurrentRow();
    x.currentDeleted = false;
    x.pos = 0;
    resetChunks(x);
}

void Recordset::MoveLast()
{
    RecordsetData& x = openData(d());
    if (x.edit != adEditNone) Update();
    if (x.order.empty()) noCurrentRow();
    x.currentDeleted = false;
    x.pos = int(x.order.size()) - 1;
    resetChunks(x);
}

// Stepping off the last row is allowed and gives Eof; a further step raises.
void Recordset::MoveNext()
{
    RecordsetData& x = openData(d());
    if (x.edit != adEditNone) Update();
    resetChunks(x);
    // With rows A, B, C and B deleted, `order` is A, C and pos 1 is already C; adding one would
    // skip it.
    if (x.currentDeleted) {  // pos already stands on the row after the deleted one
        x.currentDeleted = false;
        return;
    }
    if (x.order.empty() || x.pos >= int(x.order.size())) noCurrentRow();
    ++x.pos;
}

void Recordset::MovePrevious()
{
    RecordsetData& x = openData(d());
    if (x.edit != adEditNone) Update();
    resetChunks(x);
    if (x.currentDeleted) {
        x.currentDeleted = false;
        // In the same example pos goes from 1 to 0, which is A.
        --x.pos;
        return;
    }
    if (x.order.empty() || x.pos < 0) noCurrentRow();
    --x.pos;
}

void Recordset::Move(int rows)
{
    RecordsetData& x = openData(d());
    if (x.edit != adEditNone) Update();
    resetChunks(x);
    // Move(0) still saves a pending edit and restarts the chunks, but does not leave the row.
    if (rows == 0) return;
    const int count = int(x.order.size());
    int from = x.pos;
    if (x.currentDeleted) {
        x.currentDeleted = false;
        // After deleting B from A, B, C, pos is 1: Move(1) counts from 0 and lands on C. Going
        // back needs no correction, as Move(-1) from 1 lands on A.
        if (rows > 0) from = x.pos - 1;  // count from the deleted row, which stood just before pos
    } else if (count == 0 || (rows > 0 && x.pos >= count) || (rows < 0 && x.pos < 0)) {
        noCurrentRow();
    }
    // A jump that is too long stops at Bof or Eof without an error; only a start already beyond
    // that end raises.
    x.pos = std::clamp(from + rows, -1, count);
}

// Counts the visible rows: filtered and deleted ones are out, while a row from AddNew counts
// before it is saved.
int Recordset::RecordCount() const
{
    return int(openData(d()).order.size());
}

int Recordset::AbsolutePosition() const
{
    const RecordsetData& x = openData(d());
    if (x.order.empty() || x.currentDeleted) return adPosUnknown;
    if (x.pos < 0) return adPosBOF;
    if (x.pos >= int(x.order.size())) return adPosEOF;
    return x.pos + 1;
}

// Positions run from 1 to RecordCount. The range is checked before the pending edit is saved, so a
// bad position saves nothing.
void Recordset::setAbsolutePosition(int position)
{
    RecordsetData& x = openData(d());
    if (position < 1 || position > int(x.order.size()))
        raise(adErrInvalidArgument,
              QStringLiteral("La posición %1 está fuera del conjunto de registros.").arg(position));
    if (x.edit != adEditNone) Update();
    x.currentDeleted = false;
    x.pos = position - 1;
    resetChunks(x);
}

// Discards a pending edit without saving it, along with the rows, filter and sort. The columns
// remain, so a row set built by hand can be opened again with the same fields.
void Recordset::Close()
{
    RecordsetData& x = d();
    if (!x.open)
        raise(vb::ErrClosedObject, QStringLiteral("No se permite la operación si el objeto está cerrado."));
    x.open = false;
    x.edit = adEditNone;
    x.clearRows();
    x.deleted.clear();
    x.rowids.clear();
    x.order.clear();
    x.original.clear();
    x.assigned.clear();
    x.nrows = 0;
    x.pos = 0;
    x.currentDeleted = false;
    x.filter = nullptr;
    x.sort.clear();
    resetChunks(x);
}

int Recordset::FieldCount() const
{
    return openData(d()).ncols;
}

Field Recordset::Fields(int index) const
{
    const RecordsetData& x = openData(d());
    if (index < 0 || index >= x.ncols)
        raise(vb::ErrSubscript,
              QStringLiteral("No se encontró el elemento %1 en la colección de campos.").arg(index));
    // A Field remembers the column, not the row: its value is that of whichever row is current
    // when it is read.
    return Field(m_d, index);
}

Field Recordset::Fields(const QString& name) const
{
    const RecordsetData& x = openData(d());
    const int i = x.columnIndex(name);
    if (i < 0)
        raise(vb::ErrSubscript,
              QStringLiteral("No se encontró el elemento %1 en la colección de campos.").arg(name));
    return Field(m_d, i);
}

bool Recordset::HasField(const QString& name) const
{
    return openData(d()).columnIndex(name) >= 0;
}

LockType Recordset::Lock() const
{
    return d().lock;
}

EditMode Recordset::editMode() const
{
    return openData(d()).edit;
}

void Recordset::AddNew()
{
    RecordsetData& x = openData(d());
    if (x.lock == adLockReadOnly) readOnly();
    if (x.edit != adEditNone) Update();
    if (!x.fabricated && x.baseTable.isEmpty())
        raise(adErrNotUpdatable,
              QStringLiteral("No se pueden agregar filas a este conjunto de registros: %1.")
                  .arg(x.notUpdatableReason));
    // Rows are numbered by storage, so the new one takes the old row count as its index; read it
    // before appendRow.
    const int row = x.nrows;
    QVariant* values = x.appendRow();
    for (int c = 0; c < x.ncols; ++c) values[c] = QVariant(x.cols[size_t(c)].nullType);
    x.deleted.push_back(0);
    // `rowids` runs parallel to the rows, so it needs an entry now, 0 until there is a real one.
    if (x.keyByRowid) x.rowids.push_back(0);
    x.posBeforeAdd = x.pos;
    // The new row goes last whatever the sort or filter says, and keeps that place until the next
    // rebuildOrder.
    x.order.push_back(row);
    x.pos = int(x.order.size()) - 1;
    x.currentDeleted = false;
    x.edit = adEditAdd;
    x.editRow = row;
    x.original.clear();
    x.assigned.assign(size_t(x.ncols), 0);
    resetChunks(x);
}

void Recordset::Update()
{
    RecordsetData& x = openData(d());
    if (x.lock == adLockReadOnly) readOnly();
    // With no edit pending this does nothing, so calling it twice is harmless.
    if (x.edit == adEditNone) return;
    if (!x.fabricated) {
        // The row set holds its connection weakly and does not keep it alive, so each write has to
        // check that it still exists and is open.
        const auto conn = x.conn.lock();
        if (!conn || !conn->isOpen())
            raise(vb::ErrClosedObject, QStringLiteral("La conexión del conjunto de registros está cerrada."));
        if (x.edit == adEditAdd)
            conn->insertRow(x, x.editRow);
        else
            conn->updateRow(x, x.editRow);
    }
    // Reached only when the write succeeded. If insertRow or updateRow raises, the edit stays
    // pending with its values, to be corrected and saved again or cancelled.
    x.edit = adEditNone;
    x.editRow = -1;
    x.original.clear();
    x.assigned.clear();
    resetChunks(x);
}

void Recordset::CancelUpdate()
{
    RecordsetData& x = openData(d());
    if (x.edit == adEditAdd) {
        // The added row is the last in the cells, `deleted`, `rowids` and `order`, so removing one
        // from each keeps them in step.
        x.removeLastRow();
        x.deleted.pop_back();
        if (x.keyByRowid) x.rowids.pop_back();
        x.order.pop_back();
        x.pos = std::clamp(x.posBeforeAdd, -1, int(x.order.size()));
    } else if (x.edit == adEditInProgress) {
        // Restores the whole row from the copy that assign took at the first change.
        for (int c = 0; c < x.ncols; ++c) x.writableCell(x.editRow, c) = x.original[size_t(c)];
    }
    x.edit = adEditNone;
    x.editRow = -1;
    x.original.clear();
    x.assigned.clear();
    resetChunks(x);
}

void Recordset::Delete()
{
    RecordsetData& x = openData(d());
    if (x.lock == adLockReadOnly) readOnly();
    if (x.edit == adEditAdd) {  // deleting a row not yet saved only drops it
        CancelUpdate();
        return;
    }
    // Unsaved changes are undone first, so deleteRow sees the row with its values from before the
    // edit.
    if (x.edit == adEditInProgress) CancelUpdate();
    const int row = x.currentRow();
    if (row < 0) noCurrentRow();
    if (!x.fabricated) {
        const auto conn = x.conn.lock();
        if (!conn || !conn->isOpen())
            raise(vb::ErrClosedObject, QStringLiteral("La conexión del conjunto de registros está cerrada."));
        // The database goes first: if it refuses, the row stays visible here.
        conn->deleteRow(x, row);
    }
    // The row is only marked, and its cells keep their place, so the indexes held in `order`
    // remain valid.
    x.deleted[size_t(row)] = 1;
    x.order.erase(x.order.begin() + x.pos);
    x.currentDeleted = true;
    resetChunks(x);
}

qint64 Recordset::LastInsertId() const
{
    return d().lastInsertId;
}

void Recordset::AppendField(const QString& name, DataType type, int definedSize)
{
    if (!m_d)  // like a variable declared As New: the first use makes the row set
        *this = New();
    RecordsetData& x = d();
    // Columns can be added only while the row set is closed, before its rows exist.
    if (x.open || !x.fabricated)
        raise(adErrIllegalOperation,
              QStringLiteral("Solo se pueden agregar campos a un conjunto de registros nuevo y cerrado."));
    if (x.columnIndex(name) >= 0)
        raise(adErrIllegalOperation, QStringLiteral("El campo %1 ya existe.").arg(name));
    ColumnInfo c;
    c.name = c.baseName = name;
    c.kind = kindOfDataType(type);
    c.type = type;
    c.definedSize = definedSize;
    c.nullType = metaTypeOf(c.kind);
    x.cols.push_back(c);
    x.setColumnCount(int(x.cols.size()));
}

// Opens a row set built by hand, empty and with its columns ready. One that came from a connection
// cannot be reopened.
void Recordset::Open()
{
    RecordsetData& x = d();
    if (x.open)
        raise(adErrObjectOpen, QStringLiteral("No se permite la operación si el objeto está abierto."));
    if (!x.fabricated)
        raise(adErrIllegalOperation,
              QStringLiteral("Este conjunto de registros no se puede volver a abrir."));
    x.open = true;
    x.fabricatedOpened = true;
    x.lock = adLockOptimistic;
    x.clearRows();
    x.deleted.clear();
    x.order.clear();
    x.pos = 0;
    x.currentDeleted = false;
    x.edit = adEditNone;
}

void Recordset::setSort(const QString& sort)
{
    RecordsetData& x = openData(d());
    if (x.edit != adEditNone) Update();
    const QString before = x.sort;
    x.sort = sort;
    try {
        x.rebuildOrder(m_d);
    } catch (...) {
        // A bad sort brings back the previous one, but the rebuild moves the cursor to the first
        // row, as a successful sort does.
        x.sort = before;
        x.rebuildOrder(m_d);
        throw;
    }
}

// An empty function removes the filter. Rows added or edited later are not tested again until the
// next rebuildOrder.
void Recordset::setFilter(std::function<bool(const Recordset&)> keep)
{
    RecordsetData& x = openData(d());
    if (x.edit != adEditNone) Update();
    x.filter = std::move(keep);
    try {
        x.rebuildOrder(m_d);
    } catch (...) {
        // The previous filter has been overwritten by now, so after a failure the row set is left
        // with none.
        x.filter = nullptr;
        x.rebuildOrder(m_d);
        throw;
    }
}

void Recordset::ConvertirColumna(const QString& name, DataType type,
                                 const std::function<QVariant(const QVariant&)>& como)
{
    const int i = Fields(name).m_index;  // an unknown name raises there
    RecordsetData& x = d();
    // The copy kept for CancelUpdate holds values of the old type, which would be put back into
    // the converted column.
    if (x.edit != adEditNone)
        raise(adErrIllegalOperation,
              QStringLiteral("El campo %1 no se puede convertir con un cambio pendiente.").arg(name));
    x.ownCells();
    // Covers deleted and filtered rows too, so that a later change of filter does not bring back
    // unconverted values.
    for (int r = 0; r < x.nrows; ++r) {
        QVariant& celda = x.rowData(r)[i];
        // The result is stored as it comes, without coerce, so `como` must return values of the
        // new type and handle nulls itself.
        celda = como(celda);
    }
    ColumnInfo& c = x.cols[size_t(i)];
    c.type = type;
    c.kind = kindOfDataType(type);
    c.nullType = metaTypeOf(c.kind);
    // Without an origin the column can no longer be assigned in a row set that came from a
    // connection: assign raises.
    c.origin.clear();
    // Order and filter may depend on the converted values. This rebuild goes to the first row;
    // without sort or filter the position is kept.
    if (!x.sort.isEmpty() || x.filter) x.rebuildOrder(m_d);
}

QList<QVariant> Recordset::RowValues() const
{
    RecordsetData& x = openData(d());
    const int row = x.currentRow();
    if (row < 0) noCurrentRow();
    QList<QVariant> out;
    out.reserve(x.ncols);
    for (int c = 0; c < x.ncols; ++c) out.append(x.cell(row, c));
    return out;
}

// ---------------------------------------------------------------- Field

namespace {
RecordsetData& fieldData(const std::shared_ptr<RecordsetData>& d)
{
    if (!d) raise(vb::ErrObjectNotSet, vb::ErrorDescription(vb::ErrObjectNotSet));
    return openData(*d);
}

int currentRowOf(RecordsetData& x)
{
    const int row = x.currentRow();
    if (row < 0) noCurrentRow();
    return row;
}

// Assigns a field of the current row, starting an edit of the row when none is pending.
void assign(RecordsetData& x, int index, const QVariant& value)
{
    if (x.lock == adLockReadOnly) readOnly();
    const int row = currentRowOf(x);
    const ColumnInfo& c = x.cols[size_t(index)];
    if (!x.fabricated && (x.baseTable.isEmpty() || c.origin.isEmpty()))
        raise(
            adErrNotUpdatable,
            QStringLiteral("El campo %1 no se puede actualizar en este conjunto de registros.").arg(c.name));
    // The conversion comes before the edit is opened, so a value that does not fit raises without
    // leaving the row in edit.
    const QVariant v = coerce(c, value);
    // Only the first change of a row takes the copy. After AddNew the edit is already open, and no
    // copy is needed because cancelling drops the row.
    if (x.edit == adEditNone) {
        x.edit = adEditInProgress;
        x.editRow = row;
        x.original.resize(size_t(x.ncols));
        for (int i = 0; i < x.ncols; ++i) x.original[size_t(i)] = x.cell(row, i);
        x.assigned.assign(size_t(x.ncols), 0);
    }
    x.writableCell(row, index) = v;
    // Marks the column as set in this edit, even if the new value equals the old one.
    x.assigned[size_t(index)] = 1;
}
}  // namespace

QString Field::Name() const
{
    return fieldData(m_d).cols[size_t(m_index)].name;
}

DataType Field::Type() const
{
    return fieldData(m_d).cols[size_t(m_index)].type;
}

QVariant Field::Value() const
{
    RecordsetData& x = fieldData(m_d);
    return x.cell(currentRowOf(x), m_index);
}

// Gives the row's cells in place, FieldCount() of them in column order, without the copy RowValues
// makes.
const QVariant* Recordset::ValoresFilaActual() const
{
    RecordsetData& x = openData(d());
    return x.rowData(currentRowOf(x));
}

// Shares ownership of the cell storage, which lives on while the caller holds the result, even if
// the row set's handles are gone.
std::shared_ptr<const void> Recordset::RetenerValores() const
{
    return openData(d()).celdas;
}

void Field::setValue(const QVariant& v)
{
    RecordsetData& x = fieldData(m_d);
    assign(x, m_index, v);
    // A plain assignment ends a run of AppendChunk, so the next piece replaces this value instead
    // of extending it.
    x.appendToRow = -1;
}

qint64 Field::ActualSize() const
{
    RecordsetData& x = fieldData(m_d);
    const int row = currentRowOf(x);
    if (x.chunkRow == row && x.chunkField == m_index)
        x.chunkRow = -1;  // GetChunk starts again from the first byte
    return sizeOf(x.cell(row, m_index));
}

int Field::DefinedSize() const
{
    return fieldData(m_d).cols[size_t(m_index)].definedSize;
}

// Each call continues where the last one stopped: 10 bytes read by 4 give 4, 4, 2 and then
// nothing. Another row or field starts from the first byte.
QByteArray Field::GetChunk(qint64 length)
{
    RecordsetData& x = fieldData(m_d);
    const int row = currentRowOf(x);
    if (x.chunkRow != row || x.chunkField != m_index) {
        x.chunkRow = row;
        x.chunkField = m_index;
        x.chunkOffset = 0;
    }
    if (length <= 0) return {};
    const QByteArray all = bytesOf(x.cell(row, m_index));
    const QByteArray piece = all.mid(x.chunkOffset, length);
    x.chunkOffset += piece.size();
    return piece;
}

void Field::AppendChunk(const QByteArray& bytes)
{
    RecordsetData& x = fieldData(m_d);
    const int row = currentRowOf(x);
    // The first piece replaces what the field held; the following ones are added to it.
    QByteArray value;
    // "AB" and then "CD" leave "ABCD" in the field. A move or an Update between them ends the run,
    // and the field would hold just "CD".
    if (x.appendToRow == row && x.appendToField == m_index) value = bytesOf(x.cell(row, m_index));
    value.append(bytes);
    assign(x, m_index, QVariant(value));
    // Noted after assign, so a first piece that is refused does not start a run.
    x.appendToRow = row;
    x.appendToField = m_index;
}

// Null reads as an empty string here, while the numeric and Boolean readers below hand it to the
// VB conversions.
QString Field::toString() const
{
    const QVariant v = Value();
    return v.isNull() ? QString() : vb::CStr(v);
}

double Field::toDouble() const
{
    return vb::CDbl(Value());
}

qint32 Field::toLong() const
{
    return vb::CLng(Value());
}

bool Field::toBool() const
{
    return vb::CBool(Value());
}

}  // namespace ado
