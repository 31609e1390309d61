/*
 * Tests the text rules: case changes that touch only A-Z and a-z, accent removal through a fixed
 * set of letters, normalisation of product descriptions and capitalisation of names. Each rule is
 * a free function from QString to QString, fed row by row from the _data tables and compared
 * whole.
 */
#include "base/TextRules.h"

#include <QTest>

class TestTextRules : public QObject {
    Q_OBJECT
private slots:
    void caseChangesOnlyPlainLetters_data();
    void caseChangesOnlyPlainLetters();
    void removeAccents_data();
    void removeAccents();
    void normaliseDescription_data();
    void normaliseDescription();
    void capitaliseName_data();
    void capitaliseName();
};

void TestTextRules::caseChangesOnlyPlainLetters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");

    QTest::newRow("plain") << "Maria 12" << "MARIA 12" << "maria 12";
    // Only ASCII letters change, so ã and Ã stay as they are while the letters around them change
    // case.
    QTest::newRow("accented kept") << "joão ÇÃO" << "JOãO ÇÃO" << "joão ÇÃo";
    // The characters just before A, after Z, before a and after z are left alone, checking both
    // ends of each range.
    QTest::newRow("letters next to a-z range")
        << "@[`{" << "@[`{" << "@[`{";
    // ß and ÿ are letters, yet both functions leave them unchanged.
    QTest::newRow("sharp s and y diaeresis") << "ßÿ" << "ßÿ" << "ßÿ";
    QTest::newRow("empty") << "" << "" << "";
}

void TestTextRules::caseChangesOnlyPlainLetters()
{
    QFETCH(QString, text);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QCOMPARE(UpperAZ(text), upper);
    QCOMPARE(LowerAZ(text), lower);
}

void TestTextRules::removeAccents_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Each accented letter that is handled becomes a small plain letter, even from a capital: Á
    // gives a.
    QTest::newRow("capital a") << "ÀÁÂÃ" << "aaaa";
    QTest::newRow("small a") << "àáâã" << "aaaa";
    QTest::newRow("c") << "Çç" << "cc";
    QTest::newRow("e") << "ÉÊéê" << "eeee";
    QTest::newRow("i") << "Íí" << "ii";
    QTest::newRow("n") << "Ññ" << "nn";
    QTest::newRow("o") << "ÓÔÕóôõ" << "oooooo";
    QTest::newRow("u") << "ÚÛÜúûü" << "uuuuuu";
    // Grave accents, the ring and diaereses on letters other than u are not handled and pass
    // through.
    QTest::newRow("not in the table")
        << "ÈÌÒÙËÏÖèìòùëïöÄäÅ" << "ÈÌÒÙËÏÖèìòùëïöÄäÅ";
    QTest::newRow("plain text kept") << "Dipirona 500MG" << "Dipirona 500MG";
    // Plain capitals such as the F are kept; only the accented letters change.
    QTest::newRow("mixed") << "Ácido Fólico" << "acido Folico";
}

void TestTextRules::removeAccents()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(RemoveAccents(text), expected);
}

void TestTextRules::normaliseDescription_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // The whole text is lowered with accents removed and then the first letter is raised, so
    // SÓDICA becomes sodica.
    QTest::newRow("capitals and accent") << "DIPIRONA SÓDICA 500MG" << "Dipirona sodica 500mg";
    QTest::newRow("vitamina c") << "VITAMINA C 500 MG" << "Vitamina C 500 mg";
    QTest::newRow("vitamina d3") << "vitamina d3" << "Vitamina D3";
    // When the text starts with vitamina the 10th character is raised too; in vitaminas that
    // character is the blank, so b stays small.
    QTest::newRow("vitaminas: 10th is the blank")
        << "vitaminas do complexo b" << "Vitaminas do complexo b";
    QTest::newRow("exactly vitamina") << "VITAMINA" << "Vitamina";
    QTest::newRow("vitamina and blank") << "vitamina " << "Vitamina ";
    // A first letter that was accented is left small after accent removal rather than raised: ágUA
    // gives agua.
    QTest::newRow("accented first letter ends small")
        << "ágUA OXIGENADA" << "agua oxigenada";
    QTest::newRow("capital accented first letter") << "Ácido fólico" << "acido folico";
    QTest::newRow("accented letter after vitamina")
        << "VITAMINA É" << "Vitamina e";
    QTest::newRow("single letter") << "x" << "X";
    QTest::newRow("empty") << "" << "";
}

void TestTextRules::normaliseDescription()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(NormaliseDescription(text), expected);
}

void TestTextRules::capitaliseName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Blanks collapse, and de, da, do, das and dos are dropped except as first, second or last
    // word; a first-word particle stays small, and e is lowered but never dropped.
    QTest::newRow("particle in third place dropped")
        << "LABORATORIO MEDICO DE SAO PAULO" << "Laboratorio Medico Sao Paulo";
    QTest::newRow("particle in second place kept, blanks collapsed")
        << "   LABORATORIO   DE  SAO    PAULO  " << "Laboratorio de Sao Paulo";
    QTest::newRow("three words, particle second") << "CASA DO MEDICO" << "Casa do Medico";
    QTest::newRow("e lowered, never dropped")
        << "JOHNSON E JOHNSON DO BRASIL" << "Johnson e Johnson Brasil";
    QTest::newRow("every dropped particle")
        << "a b de da do das dos c" << "A B C";
    QTest::newRow("particle as last word kept") << "casa de da" << "Casa de da";
    QTest::newRow("particle as first word small") << "DE SOUZA" << "de Souza";
    // Blanks and control characters are trimmed at the ends, but a tab inside is kept as part of
    // the word, so azul is not capitalised.
    QTest::newRow("control characters at the ends")
        << "\t\r\n casa  azul \x01\n" << "Casa Azul";
    QTest::newRow("tab inside a word kept") << "casa\tazul" << "Casa\tazul";
    QTest::newRow("only blanks") << "    " << "";
    QTest::newRow("empty") << "" << "";

    // Each of s.a., s a, s/a, s.a, s /a and s/ a at the end becomes S/A, while sa alone is an
    // ordinary word.
    QTest::newRow("suffix s.a.") << "medley s.a." << "Medley S/A";
    QTest::newRow("suffix s a") << "medley s a" << "Medley S/A";
    QTest::newRow("suffix s/a") << "MEDLEY S/A" << "Medley S/A";
    QTest::newRow("suffix s.a") << "medley s.a" << "Medley S/A";
    QTest::newRow("suffix s /a") << "medley s /a" << "Medley S/A";
    QTest::newRow("suffix s/ a") << "medley s/ a" << "Medley S/A";
    QTest::newRow("sa is no suffix") << "medley sa" << "Medley Sa";

    // A word's first letter is raised only when it is a-z, and the rest is lowered only for A-Z:
    // FARMÁCIA gives FarmÁcia and ótica stays small.
    QTest::newRow("accented capital kept") << "ÓTICA BRASIL" << "Ótica Brasil";
    QTest::newRow("accented small kept") << "ótica brasil" << "ótica Brasil";
    QTest::newRow("accented rest of word kept")
        << "FARMÁCIA SÃO JOÃO" << "FarmÁcia SÃo JoÃo";

    // Past the 20 words the suite handles, words are still capitalised and
    // kept; the real last word stays the protected one.
    QTest::newRow("more than 20 words")
        << "a b c d e f g h i j k l m n o p q r s t u de v dos"
        << "A B C D e F G H I J K L M N O P Q R S T U V dos";
}

void TestTextRules::capitaliseName()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(CapitaliseName(text), expected);
}

QTEST_GUILESS_MAIN(TestTextRules)
#include "tst_textrules.moc"
