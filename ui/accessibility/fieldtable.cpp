// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fieldtable.h"

#include "gamestate.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QWidget>

#include <vector>

namespace {

// Presents a widget that is also an AccessibleField to Qt as a table of squares. The table makes
// one accessible object per square when it is built, registers each with Qt and removes them all
// in its destructor. Squares keep no game state: they point back to the table and ask its field
// for their name and focus at each call. While the field is covered, the table reports no rows,
// columns or children, though the square objects stay. renewSquare swaps one of them for a new
// object.
class FieldAccessible;

// One square of the field; it has no object of its own.
class SquareAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    SquareAccessible(FieldAccessible *table, int row, int column) : m_table(table), m_row(row), m_column(column) {}

    bool isValid() const override { return true; }
    // With no QObject behind it, a square cannot be looked up by object; Qt knows it by the id it
    // gets when it is registered.
    QObject *object() const override { return nullptr; }
    // Defined further down, as are the other methods that use the table, because FieldAccessible
    // is only declared at this point.
    QWindow *window() const override;
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the table cell part is a second base with an address of its own, and a
        // void pointer carries no type that could correct it later.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this) : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override;

private:
    // Not owned. The table removes its squares in its destructor, so it outlives them.
    FieldAccessible *m_table;
    int m_row;
    int m_column;
};

class FieldAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    FieldAccessible(QWidget *widget, const AccessibleField *field)
        : QAccessibleWidget(widget, QAccessible::Table), m_field(field)
    {
        // Row by row, the order that every index of the form row * kColumns + column relies on.
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                auto *square = new SquareAccessible(this, r, c);
                // Hands the square to Qt's cache, which gives it the id used to remove it.
                QAccessible::registerAccessibleInterface(square);
                m_squares.push_back(square);
            }
    }
    ~FieldAccessible() override
    {
        // Frees the square as well as forgetting its id, so no delete follows.
        for (SquareAccessible *square : m_squares)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(square));
    }

    const AccessibleField *field() const { return m_field; }
    const QWidget *fieldWidget() const { return widget(); }

    // A square with a new identity: screen readers speak a focused table cell anew only when
    // the focus comes to another object, not when its name changes.
    SquareAccessible *renew(int index)
    {
        // A reference to the slot, so the assignment below puts the new square into the vector.
        SquareAccessible *&square = m_squares[std::size_t(index)];
        // Undoes row * kColumns + column: with ten columns, index 34 is row 3, column 4.
        auto *fresh = new SquareAccessible(this, index / kColumns, index % kColumns);
        // The new square is made and registered while the old one still exists, so the two cannot
        // share an address or an id. Once the old one is deleted, pointers to it are no longer
        // valid.
        QAccessible::registerAccessibleInterface(fresh);
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(square));
        square = fresh;
        return fresh;
    }

    QString text(QAccessible::Text t) const override
    {
        // Only the name comes from the field; other kinds of text are left to the widget's
        // defaults.
        return t == QAccessible::Name ? m_field->fieldName() : QAccessibleWidget::text(t);
    }
    int childCount() const override { return m_field->covered() ? 0 : int(m_squares.size()); }
    QAccessibleInterface *child(int index) const override
    {
        // childCount() is 0 while the field is covered, so every index then gives null.
        return index >= 0 && index < childCount() ? m_squares[std::size_t(index)] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Squares are compared by address, so one that renew has replaced is no longer found and
        // gives -1.
        for (std::size_t i = 0; i < m_squares.size(); ++i)
            if (m_squares[i] == child)
                return int(i);
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Qt passes screen coordinates, while the squares are laid out from the widget's corner.
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        // Must come before the division: that rounds towards zero, so a point just left of the
        // field would otherwise land in column 0.
        if (!widget()->rect().contains(local) || m_field->covered())
            return nullptr;
        // With squares of 64 pixels, the point 200, 130 gives row 130 / 64 = 2 and column 200 / 64
        // = 3.
        return cellAt(local.y() / kSquare, local.x() / kSquare);
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The table part is a second base too and needs its own cast; requests for other
        // interfaces go on to the widget's class.
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface *cellAt(int row, int column) const override
    {
        // The counts are 0 while the field is covered, so this check also refuses every cell then.
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        return m_squares[std::size_t(row * kColumns + column)];
    }
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    // Indexes start at 0 but are spoken from 1, so column 0 is «Столбец 1».
    QString columnDescription(int column) const override { return QCoreApplication::translate("FieldTable", "Столбец %1").arg(column + 1); }
    QString rowDescription(int row) const override { return QCoreApplication::translate("FieldTable", "Ряд %1").arg(row + 1); }
    int columnCount() const override { return m_field->covered() ? 0 : kColumns; }
    int rowCount() const override { return m_field->covered() ? 0 : kRows; }
    // Squares are focused, not selected: the counts stay at 0 and each request to select or
    // unselect is refused.
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    const AccessibleField *m_field;
    std::vector<SquareAccessible *> m_squares;
};

QWindow *SquareAccessible::window() const
{
    return m_table->window();
}

QAccessibleInterface *SquareAccessible::parent() const
{
    return m_table;
}

QAccessibleInterface *SquareAccessible::table() const
{
    return m_table;
}

QString SquareAccessible::text(QAccessible::Text t) const
{
    // Kinds of text other than the name, such as a description, are empty for a square.
    return t == QAccessible::Name ? m_table->field()->squareName(m_row, m_column) : QString();
}

QRect SquareAccessible::rect() const
{
    // In screen coordinates. With squares of 64 pixels, row 1, column 2 begins 128 pixels right of
    // the field's corner and 64 below it.
    return QRect(m_table->fieldWidget()->mapToGlobal(QPoint(m_column * kSquare, m_row * kSquare)), QSize(kSquare, kSquare));
}

QAccessible::State SquareAccessible::state() const
{
    QAccessible::State s;
    s.focusable = true;
    // Asked of the field at each call, so the state follows the cursor, the pause and the keyboard
    // focus without being updated here.
    s.focused = m_table->field()->hasFocusOn(m_row, m_column);
    return s;
}

} // namespace

QAccessibleInterface *fieldTableFor(QObject *object)
{
    // The widget and the AccessibleField are separate bases of one object, so only a dynamic_cast
    // gets from one to the other. It gives null for an ordinary widget.
    if (object && object->isWidgetType())
        if (auto *field = dynamic_cast<const AccessibleField *>(object))
            return new FieldAccessible(static_cast<QWidget *>(object), field);
    return nullptr;
}

QAccessibleInterface *renewSquare(QWidget *field, int row, int column)
{
    // The cast gives null when Qt has no interface for the widget or one of another class. Row and
    // column must lie on the field, as renew uses the index unchecked.
    auto *table = dynamic_cast<FieldAccessible *>(QAccessible::queryAccessibleInterface(field));
    return table ? table->renew(row * kColumns + column) : nullptr;
}
