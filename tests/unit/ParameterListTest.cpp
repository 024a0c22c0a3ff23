#include "paramset/ParameterList.h"
#include "paramset/ListFile.h"

#include <gtest/gtest.h>

namespace {

// clang-format off
const QStringList List = {
    QStringLiteral("Operator Parameters"),
    QString(),
    QStringLiteral("Set Page"),
    QStringLiteral("1 - Process Set Value"),
    QStringLiteral("PSET=12.5"),
    QStringLiteral("ALR1=  25"),
    QStringLiteral("TUNN=2"),
    QStringLiteral("tunn=3"),
    QStringLiteral("EXPR=a=b "),
    QStringLiteral("BDSP"),
    QStringLiteral("=orphan"),
    QStringLiteral("RSTY="),
};
// clang-format on

} // namespace

TEST(ListValue, ReadingRule)
{
    EXPECT_EQ(listValue(List, QStringLiteral("PSEt")), QStringLiteral("12.5")); // case ignored
    EXPECT_EQ(listValue(List, QStringLiteral("ALr1")), QStringLiteral("  25")); // not trimmed
    EXPECT_EQ(listValue(List, QStringLiteral("TUNN")), QStringLiteral("2"));    // the first line wins
    EXPECT_EQ(listValue(List, QStringLiteral("EXPR")), QStringLiteral("a=b ")); // split at the first "="
    EXPECT_EQ(listValue(List, QStringLiteral("BDSP")), QString());              // a line without "=" is no entry
    EXPECT_EQ(listValue(List, QStringLiteral("ALr2")), QString());              // missing
    EXPECT_EQ(listValue(List, QString()), QStringLiteral("orphan"));
    EXPECT_TRUE(listValue(List, QStringLiteral("RSTY")).isEmpty());
    EXPECT_EQ(listValue(List, QStringLiteral("Set Page")), QString());
}

TEST(ListInteger, Conversions)
{
    EXPECT_EQ(listInteger(QStringLiteral("4")), 4);
    EXPECT_EQ(listInteger(QStringLiteral("-1")), -1);
    EXPECT_EQ(listInteger(QStringLiteral("+2")), 2);
    EXPECT_EQ(listInteger(QStringLiteral("  7")), 7);
    EXPECT_EQ(listInteger(QStringLiteral("2147483647")), 2147483647);
    EXPECT_EQ(listInteger(QStringLiteral("-2147483648")), -2147483647 - 1);
    for (const char* bad : {"", " ", "-", "1.5", "7 ", "x", "1a", "2147483648", "99999999999"})
        EXPECT_FALSE(listInteger(QString::fromLatin1(bad))) << bad;
}

TEST(ListLoad, FillsEveryRowOrNone)
{
    // clang-format off
    const std::vector<ListRowKey> rows = {
        {QStringLiteral("PSEt"), false}, {QStringLiteral("ALr2"), false}, {QStringLiteral("TUNN"), true},
        {QStringLiteral("RSTY"), true},  {QStringLiteral("BDSP"), true},
    };
    // clang-format on
    const ListLoad good = planListLoad(rows, List);
    ASSERT_TRUE(std::holds_alternative<std::vector<ListFill>>(good));
    const auto& fills = std::get<std::vector<ListFill>>(good);
    ASSERT_EQ(fills.size(), rows.size());
    EXPECT_EQ(fills[0].text, QStringLiteral("12.5"));
    EXPECT_TRUE(fills[1].text.isEmpty()); // a missing key empties an edit
    EXPECT_EQ(fills[2].index, 2);
    EXPECT_FALSE(fills[3].index); // empty value: the combo keeps its selection
    EXPECT_FALSE(fills[4].index); // missing

    // A combo value that is no integer, even after good ones, spoils the load.
    QStringList spoiled = List;
    spoiled.append(QStringLiteral("ATTN=yes"));
    // clang-format off
    const std::vector<ListRowKey> more = {
        {QStringLiteral("PSEt"), false}, {QStringLiteral("TUNN"), true}, {QStringLiteral("ATTN"), true},
        {QStringLiteral("ALr1"), false},
    };
    // clang-format on
    const ListLoad bad = planListLoad(more, spoiled);
    ASSERT_TRUE(std::holds_alternative<QString>(bad));
    EXPECT_EQ(std::get<QString>(bad), QStringLiteral("yes"));
    // The same text in an edit row is no error.
    EXPECT_TRUE(
        std::holds_alternative<std::vector<ListFill>>(planListLoad({{QStringLiteral("ATTN"), false}}, spoiled)));
}

TEST(CodePage1254, TurkishLettersAndLines)
{
    const QByteArray bytes(
        "Operat\xF6r Parametreleri\r\n\r\n\xDD\xFD\xDE\xFE\xD0\xF0\xC7\xE7\xDC\xFC\r\nPSET=1\r\nTUNN=2");
    const QStringList lines = decodeListFile(bytes).value_or(QStringList());
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QString::fromUtf8("Operatör Parametreleri"));
    EXPECT_TRUE(lines[1].isEmpty());
    EXPECT_EQ(lines[2], QString::fromUtf8("İıŞşĞğÇçÜü"));
    EXPECT_EQ(lines[4], QStringLiteral("TUNN=2")); // a last line without its line end counts
    EXPECT_EQ(encodeListFile({lines[2]}), QByteArray("\xDD\xFD\xDE\xFE\xD0\xF0\xC7\xE7\xDC\xFC\r\n"));
    EXPECT_EQ(encodeListFile({QString::fromUtf8("€x")}), QByteArray("\x80x\r\n"));
    EXPECT_EQ(decodeListFile(QByteArray()), QStringList());
}
