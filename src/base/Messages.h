#pragma once
// Every message box of the program goes through this interface, so that the
// layers below the screens never touch a widget and tests can answer boxes.
#include <QString>
#include <QStringList>

class Messages {
public:
    enum class Kind { Information, Warning, Error, YesNo, OkCancel };
    virtual ~Messages() = default;

    virtual void information(const QString& text) = 0;
    virtual void warning(const QString& caption, const QString& text) = 0;
    virtual void error(const QString& text) = 0;
    // True for Yes. defaultYes chooses the button Enter presses.
    virtual bool yesNo(const QString& text, bool defaultYes) = 0;
    // A Yes/No question in a box with a caption of its own.
    virtual bool question(const QString& caption, const QString& text, bool defaultYes)
    {
        Q_UNUSED(caption);
        return yesNo(text, defaultYes);
    }
    // True for OK.
    virtual bool okCancel(const QString& text) = 0;

    // The program's current message interface (set once at start-up; tests
    // install a scripted one).
    static Messages& current();
    static void setCurrent(Messages* messages);  // not owned
};

// Records every box and answers questions from a queue. An unexpected
// question (empty queue) is recorded and answered with the box's default, and
// unexpectedQuestions() tells tests so they can fail loudly.
class ScriptedMessages : public Messages {
public:
    struct Box {
        Kind kind;
        QString caption;
        QString text;
    };

    void information(const QString& text) override;
    void warning(const QString& caption, const QString& text) override;
    void error(const QString& text) override;
    bool yesNo(const QString& text, bool defaultYes) override;
    bool question(const QString& caption, const QString& text, bool defaultYes) override;
    bool okCancel(const QString& text) override;

    void answerNext(bool answer) { m_answers.append(answer); }
    const QList<Box>& boxes() const { return m_boxes; }
    QStringList texts() const;
    QString lastText() const { return m_boxes.isEmpty() ? QString() : m_boxes.last().text; }
    int unexpectedQuestions() const { return m_unexpected; }
    void clear() { m_boxes.clear(); m_answers.clear(); m_unexpected = 0; }

private:
    bool nextAnswer(bool fallback);
    QList<Box> m_boxes;
    QList<bool> m_answers;
    int m_unexpected = 0;
};
