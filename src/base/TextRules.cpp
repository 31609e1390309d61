#include "base/TextRules.h"

#include "base/Settings.h"

#include <QStringList>

namespace {

QChar upperAZ(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - 32)) : c;
}

QChar lowerAZ(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') ? QChar(char16_t(u + 32)) : c;
}

char16_t plainLetter(char16_t u)
{
    switch (u) {
    case 192: case 193: case 194: case 195:  // À Á Â Ã
    case 224: case 225: case 226: case 227:  // à á â ã
        return u'a';
    case 199: case 231:                      // Ç ç
        return u'c';
    case 201: case 202: case 233: case 234:  // É Ê é ê
        return u'e';
    case 205: case 237:                      // Í í
        return u'i';
    case 209: case 241:                      // Ñ ñ
        return u'n';
    case 211: case 212: case 213:            // Ó Ô Õ
    case 243: case 244: case 245:            // ó ô õ
        return u'o';
    case 218: case 219: case 220:            // Ú Û Ü
    case 250: case 251: case 252:            // ú û ü
        return u'u';
    default:
        return u;
    }
}

// Blanks and control characters, as trimmed from both ends of a name.
bool isBlankOrControl(QChar c) { return c.unicode() <= 32; }

bool isParticle(const QString& smallWord)
{
    return smallWord == u"de" || smallWord == u"da" || smallWord == u"do"
        || smallWord == u"das" || smallWord == u"e" || smallWord == u"dos";
}

// "e" is a particle but is never dropped: "Johnson e Johnson".
bool isDroppedParticle(const QString& capitalWord)
{
    return capitalWord == u"DE" || capitalWord == u"DA" || capitalWord == u"DAS"
        || capitalWord == u"DO" || capitalWord == u"DOS";
}

} // namespace

QString UpperAZ(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        c = upperAZ(c);
    return result;
}

QString LowerAZ(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        c = lowerAZ(c);
    return result;
}

QString RemoveAccents(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        c = QChar(plainLetter(c.unicode()));
    return result;
}

QString NormaliseDescription(const QString& text)
{
    QString s = LowerAZ(text);
    if (!s.isEmpty())
        s[0] = upperAZ(s.at(0));
    // "vitamina c" -> "Vitamina C": the 10th character is the letter after
    // "Vitamina "; in "Vitaminas ..." it is the blank and nothing changes.
    if (s.size() >= 10 && LowerAZ(s.left(8)) == u"vitamina")
        s[9] = upperAZ(s.at(9));
    return RemoveAccents(s);
}

QString CapitaliseName(const QString& text)
{
    if (text.isEmpty())
        return QString();

    qsizetype begin = 0, end = text.size();
    while (begin < end && isBlankOrControl(text.at(begin)))
        ++begin;
    while (end > begin && isBlankOrControl(text.at(end - 1)))
        --end;
    const QString trimmed = text.mid(begin, end - begin);

    // Splitting at blanks and skipping the empty parts collapses every run of
    // inner blanks into one separator.
    //
    // The suite handles at most 20 words. A longer name (only the 60-character
    // price groups can have one) is handled here as a whole: the words after
    // the 20th are capitalised like the others and kept, so no part of the
    // name is lost, and the last word is the name's real last word.
    QStringList words = trimmed.split(u' ', Qt::SkipEmptyParts);
    for (QString& word : words) {
        const QString small = LowerAZ(word);
        if (isParticle(small)) {
            word = small;
        } else {
            word = small;
            word[0] = upperAZ(word.at(0));
        }
    }

    if (words.size() >= 3) {
        QStringList kept;
        kept.reserve(words.size());
        for (qsizetype i = 0; i < words.size(); ++i) {
            const bool inMiddle = i >= 2 && i < words.size() - 1;
            if (inMiddle && isDroppedParticle(UpperAZ(words.at(i))))
                continue;
            kept.append(words.at(i));
        }
        words = kept;
    }

    QString result = TrimSpaces(words.join(u' '));

    // Company suffix, in two passes: "S.A", "S/A", "S A" first, then
    // "S.A.", "S /A", "S/ A" on what the first pass left.
    if (result.size() >= 3) {
        const QString tail = UpperAZ(result.right(3));
        if (tail == u"S.A" || tail == u"S/A" || tail == u"S A")
            result = result.left(result.size() - 3) + QStringLiteral("S/A");
    }
    if (result.size() >= 4) {
        const QString tail = UpperAZ(result.right(4));
        if (tail == u"S.A." || tail == u"S /A" || tail == u"S/ A")
            result = result.left(result.size() - 4) + QStringLiteral("S/A");
    }
    return result;
}
