#pragma once
// Type-to-find of the product table: the row whose description equals the
// typed text exactly, found without moving the list and without copying it.
//
// The table shows the whole list in description order, as the database sorted
// it. While the list really is in that order (the working copy knows), a
// binary search finds the text in O(log n); a list in any other order is
// searched row by row, so the answer is the same either way.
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

    // Whether the rows are in the database's order for the field (the binary
    // search is used).
    bool listIsOrdered() const;

private:
    int column() const;

    QPointer<ClientDataset> m_ds;
    QString m_field;
};
