#pragma once
// The editor's window: a product code (its description shown as it is
// typed), a test and its specification, "Gravar" and "Fechar". The list of
// what the product already has is shown below, so that the user sees the
// specification arrive.
#include <QWidget>

class Connection;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace roviveze {

class EditorWindow : public QWidget {
    Q_OBJECT
public:
    explicit EditorWindow(Connection& suite, QWidget* parent = nullptr);

private:
    void showProduct();
    void save();

    Connection& m_suite;
    QLineEdit* m_code = nullptr;
    QLabel* m_product = nullptr;
    QLineEdit* m_test = nullptr;
    QPlainTextEdit* m_specification = nullptr;
    QListWidget* m_current = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_save = nullptr;
};

}  // namespace roviveze
