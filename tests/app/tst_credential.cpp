/*
 * Table-driven tests of EncodeCredential and AccessRightGranted. Each encode row is checked
 * through both the overload that reports success in a bool and the one without it, so both must
 * give the same text. Any text holding a character Windows-1252 cannot hold must give an empty
 * result with the flag cleared. The access rows pair an ACESSO string, an upper-case name, a
 * position and an offset with whether the right is granted.
 */
#include "app/Credential.h"

#include <QTest>

class TestCredential : public QObject {
    Q_OBJECT
private slots:
    void encode_data();
    void encode();
    void rejectsCharactersOutsideWindows1252_data();
    void rejectsCharactersOutsideWindows1252();
    void accessRight_data();
    void accessRight();
};

// Thirty-one characters; the rows built on it show results following the length modulo 32: 32 and
// 64 characters encode to nothing, 33 to the code of the first character only.
static const QString k31 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");

void TestCredential::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Expected values worked out bit by bit from the suite's rule.
    QTest::newRow("one letter") << "A" << "AK";
    QTest::newRow("three letters") << "ABC" << "BKBCAK";
    QTest::newRow("five letters") << "MARIA" << "AKEKJCAKGK";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("accented small letter kept by upper-casing") << "JOãO" << "HKBKHPFC";
    QTest::newRow("euro sign, code 128") << "€" << "AE";
    QTest::newRow("code 255") << "ÿ" << "PP";
    QTest::newRow("31 characters")
        << k31 << "KCJJJBIJIBNBMKMCLKLCKKKCJKJCIKICHKHCGKGCFKFCEKECDKDCCKCCBKBCAK";
    QTest::newRow("32 characters give nothing") << k31 + "5" << "";
    QTest::newRow("33 characters encode only the first") << k31 + "5Z" << "AK";
    QTest::newRow("64 characters give nothing") << k31 + "5" + k31 + "5" << "";
}

void TestCredential::encode()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Starts false so the check below proves the call set it.
    bool ok = false;
    QCOMPARE(EncodeCredential(text, &ok), expected);
    QVERIFY(ok);
    QCOMPARE(EncodeCredential(text), expected);
}

void TestCredential::rejectsCharactersOutsideWindows1252_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("r caron") << "JOř";
    QTest::newRow("cjk") << "漢";
    QTest::newRow("outside the basic plane") << "A\U0001F600";
    // The whole text is refused, even where the 8-bit counter would have
    // left the bad character out.
    QTest::newRow("bad character past the counted ones") << k31 + "5A漢";
}

void TestCredential::rejectsCharactersOutsideWindows1252()
{
    QFETCH(QString, text);
    // Starts true so a refusal must clear it.
    bool ok = true;
    QCOMPARE(EncodeCredential(text, &ok), QString());
    QVERIFY(!ok);
}

void TestCredential::accessRight_data()
{
    QTest::addColumn<QString>("access");
    QTest::addColumn<QString>("upperName");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("granted");

    //                      position 2 ↓                    position 24 ↓
    const QString maria = QStringLiteral("xPxxxxxxxxxxxxxxxxxxxxxf");
    // Positions count from 1: position 2 is the "P" at index 1 and position 24 the final "f", so a
    // 23-character ACESSO lacks position 24 and position 0 is refused.
    QTest::newRow("MARIA may use the system") << maria << "MARIA" << 2 << 3 << true;
    QTest::newRow("MARIA may edit prices") << maria << "MARIA" << 24 << 25 << true;
    QTest::newRow("another user's rights") << maria << "JOSE" << 2 << 3 << false;
    // Same as MARIA's first row except the letter at position 2 is lower case, which refuses the
    // right.
    QTest::newRow("case matters") << QStringLiteral("xp") << "MARIA" << 2 << 3 << false;
    QTest::newRow("ACESSO shorter than 24") << maria.left(23) << "MARIA" << 24 << 25 << false;
    QTest::newRow("empty ACESSO") << QString() << "MARIA" << 2 << 3 << false;
    QTest::newRow("empty name") << maria << QString() << 2 << 3 << false;
    QTest::newRow("position 0") << maria << "MARIA" << 0 << 3 << false;
    // Codes taken in Windows-1252 and wrapped at 256.
    QTest::newRow("wraps round 256") << QStringLiteral("x\x02") << "ÿ" << 2 << 3 << true;
    QTest::newRow("euro sign is 128, not U+20AC")
        << QStringLiteral("x\u20AC") << "}" << 2 << 3 << true;
    QTest::newRow("accented first letter") << QStringLiteral("xÆ") << "ÃO" << 2 << 3 << true;
}

void TestCredential::accessRight()
{
    QFETCH(QString, access);
    QFETCH(QString, upperName);
    QFETCH(int, position);
    QFETCH(int, offset);
    QFETCH(bool, granted);
    QCOMPARE(AccessRightGranted(access, upperName, position, offset), granted);
}

QTEST_GUILESS_MAIN(TestCredential)
#include "tst_credential.moc"
