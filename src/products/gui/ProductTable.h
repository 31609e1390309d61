#pragma once
// Type-to-find of the product table: the row whose description equals the
// typed text exactly, found without moving the list and without copying it.
//
// The table shows the whole list in description order, as the database sorted
// it. While the list really is in that order (checked once per reload, and
// kept up to date cheaply when a row changes), a binary search over the rows
// finds the text in O(log n); a list in any other order is searched row by
// row, so the answer is the same either way.
#include <QObject>
#include <QPointer>
#include <QString>

class ClientDataset;

class DescriptionFinder : public QObject {
    Q_OBJECT
public:
    DescriptionFinder(ClientDataset* dataset, const QString& field, QObject* parent = nullptr);

    // 1-based record number of the first row, in list order, whose field
    // equals text exactly (letter case, accents and blanks included); 0 when
    // no row does or the list is closed.
    int find(const QString& text);

    // Whether the last check found the rows in the database's order for the
    // field (the binary search is used). Runs the check when it is due.
    bool listIsOrdered();

private:
    enum class Order { Unknown, Ordered, Unordered };

    void forget();
    void rowChanged(int column);
    int column() const;
    QString textAt(int recNo, int column) const;
    bool isNullAt(int recNo, int column) const;
    // Database order of two rows' values: NULL first, then WIN1252 binary.
    int compareRows(int a, int b, int column) const;
    int compareRowWith(int recNo, int column, const QString& text) const;

    QPointer<ClientDataset> m_ds;
    QString m_field;
    Order m_order = Order::Unknown;
};
