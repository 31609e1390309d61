#include "base/Messages.h"

namespace {
Messages* g_current = nullptr;

// Until the screens install the real boxes, nothing may silently vanish.
class StderrMessages : public Messages {
public:
    void information(const QString& t) override { qWarning("%s", qPrintable(t)); }
    void warning(const QString& c, const QString& t) override { qWarning("%s: %s", qPrintable(c), qPrintable(t)); }
    void error(const QString& t) override { qWarning("%s", qPrintable(t)); }
    bool yesNo(const QString& t, bool d) override { qWarning("%s", qPrintable(t)); return d; }
    bool okCancel(const QString& t) override { qWarning("%s", qPrintable(t)); return false; }
};
}  // namespace

Messages& Messages::current()
{
    // A function-local static exists even before main installs anything, and setCurrent(nullptr)
    // falls back to it again.
    static StderrMessages fallback;
    return g_current ? *g_current : fallback;
}

void Messages::setCurrent(Messages* messages) { g_current = messages; }

void ScriptedMessages::information(const QString& text) { m_boxes.append({Kind::Information, {}, text}); }
void ScriptedMessages::warning(const QString& caption, const QString& text) { m_boxes.append({Kind::Warning, caption, text}); }
void ScriptedMessages::error(const QString& text) { m_boxes.append({Kind::Error, {}, text}); }

bool ScriptedMessages::yesNo(const QString& text, bool defaultYes)
{
    m_boxes.append({Kind::YesNo, {}, text});
    return nextAnswer(defaultYes);
}

bool ScriptedMessages::question(const QString& caption, const QString& text, bool defaultYes)
{
    m_boxes.append({Kind::YesNo, caption, text});
    return nextAnswer(defaultYes);
}

bool ScriptedMessages::okCancel(const QString& text)
{
    m_boxes.append({Kind::OkCancel, {}, text});
    // An unscripted OK/Cancel box is answered with Cancel.
    return nextAnswer(false);
}

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const Box& b : m_boxes)
        out << b.text;
    return out;
}

bool ScriptedMessages::nextAnswer(bool fallback)
{
    if (m_answers.isEmpty()) {
        ++m_unexpected;
        return fallback;
    }
    return m_answers.takeFirst();
}
