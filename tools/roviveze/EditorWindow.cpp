/*
 * Builds the quality-control specification window and ties its two actions to the shared store
 * functions. Finishing the product-code edit runs showProduct, which fills the description label
 * and the list of that product's test specifications. Gravar runs save, which hands the typed
 * values to AddSpecification, shows its message, and on success refreshes the same list so the new
 * row appears.
 */
#include "roviveze/EditorWindow.h"

#include "data/Connection.h"
#include "roviveze/SpecificationStore.h"
#include "widgets/FieldLink.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace roviveze {

EditorWindow::EditorWindow(Connection& suite, QWidget* parent) : QWidget(parent), m_suite(suite)
{
    setWindowTitle(QStringLiteral("Especificações para Controle de Qualidade"));
    resize(560, 420);

    m_code = new QLineEdit(this);
    // The code and test boxes are capped at the column lengths, but the specification box has no
    // cap, so AddSpecification's 250-character check is what stops long text.
    m_code->setMaxLength(kProductCodeLength);
    m_code->setValidator(new widgets::Text1252Validator(m_code));
    m_product = new QLabel(this);
    m_test = new QLineEdit(this);
    m_test->setMaxLength(kTestLength);
    m_test->setValidator(new widgets::Text1252Validator(m_test));
    m_specification = new QPlainTextEdit(this);
    m_specification->setTabChangesFocus(true);
    m_specification->setFixedHeight(70);
    m_current = new QListWidget(this);
    m_status = new QLabel(this);
    m_status->setWordWrap(true);
    m_save = new QPushButton(QStringLiteral("&Gravar"), this);
    auto* close = new QPushButton(QStringLiteral("&Fechar"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Código do produto:"), m_code);
    form->addRow(QString(), m_product);
    form->addRow(QStringLiteral("Ensaio:"), m_test);
    form->addRow(QStringLiteral("Especificação:"), m_specification);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(m_save);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Especificações do produto:"), this));
    layout->addWidget(m_current, 1);
    layout->addLayout(buttons);

    connect(m_code, &QLineEdit::editingFinished, this, &EditorWindow::showProduct);
    connect(m_save, &QPushButton::clicked, this, &EditorWindow::save);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void EditorWindow::showProduct()
{
    // Cleared before any early return so a previous product's specifications never stay under a
    // blank or changed code.
    m_current->clear();
    const QString code = m_code->text().trimmed();
    if (code.isEmpty()) {
        m_product->clear();
        return;
    }
    try {
        const QString name = ProductName(m_suite, code);
        // An unknown code still runs the list query below, which then adds nothing to the emptied
        // list.
        m_product->setText(name.isEmpty() ? QStringLiteral("Produto não encontrado.") : name);
        const fb::Result r = m_suite.select(
            QStringLiteral("select B.ENSAIO, B.ESPECIFICACAO from ENSAIOS A, ESPECIFICACOES B "
                           "where A.CODIGOCOMP = ? and A.CODIGOESPEC = B.CODIGOESPEC order by B.ENSAIO"),
            {code});
        for (const fb::Row& row : r.rows)
            m_current->addItem(row.value(0).toString() + QStringLiteral(": ") + row.value(1).toString());
    } catch (const NorvideError& e) {
        m_product->setText(e.message());
    }
}

void EditorWindow::save()
{
    // Plain text only: a line break would reach a one-line column.
    const QString text = m_specification->toPlainText().simplified();
    // Code and test go in untrimmed; AddSpecification trims all three.
    const AddOutcome out = AddSpecification(m_suite, m_code->text(), m_test->text(), text);
    m_status->setText(out.message);
    // On failure the typed values stay so the user can correct them.
    if (!out.ok)
        return;
    // The product code is kept, so several tests can be entered for one product in a row.
    m_test->clear();
    m_specification->clear();
    showProduct();
    m_test->setFocus();
}

}  // namespace roviveze
