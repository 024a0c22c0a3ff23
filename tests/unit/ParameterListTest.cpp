#include "paramset/ParameterList.h"
#include "paramset/ListBuilder.h"
#include "paramset/ListFile.h"
#include "rules/Registers.h"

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
    ASSERT_TRUE(std::holds_alternative<ListRefusal>(bad));
    // Named by the key as its line writes it and by the line's number.
    EXPECT_EQ(std::get<ListRefusal>(bad),
              (ListRefusal{.key = QStringLiteral("ATTN"), .line = 13, .value = QStringLiteral("yes"), .combo = true}));
    // An edit row refuses a value that is no number as well.
    const ListLoad edit = planListLoad({{QStringLiteral("PSEt"), false}, {QStringLiteral("ATTN"), false}}, spoiled);
    ASSERT_TRUE(std::holds_alternative<ListRefusal>(edit));
    EXPECT_EQ(std::get<ListRefusal>(edit),
              (ListRefusal{.key = QStringLiteral("ATTN"), .line = 13, .value = QStringLiteral("yes"), .combo = false}));
}

TEST(ListLoad, EditValuesAreTheFormsTheListWrites)
{
    struct Case {
        ListEdit kind;
        const char* value;
        bool taken;
    };
    using E = ListEdit;
    // clang-format off
    const Case cases[] = {
        {E::Number, "", true},       {E::Number, "  25", true},   {E::Number, "-1.5", true},
        {E::Number, "12.345", true}, {E::Number, "9999", true},   {E::Number, " 7 ", true},
        {E::Number, "85,5", false},  {E::Number, "12,3", false},  {E::Number, "12abc", false},
        {E::Number, "1.2.3", false}, {E::Number, "1e3", false},   {E::Number, "   ", false},
        {E::Number, "ot.Ar", false}, {E::Number, "0.0-1", false}, {E::Number, "\u00bd", false},
        {E::Time, "0.15", true},     {E::Time, "5.07", true},     {E::Time, "0.0-1", true},
        {E::Time, "-1.0-44", true},  {E::Time, "127.255", true},  {E::Time, "", true},
        {E::Time, "1:30", false},    {E::Time, "0.-1", false},    {E::Time, "0.0-", false},
        {E::Time, ".0-1", false},    {E::Time, "1,5", false},     {E::Time, "0.0-1 ", false},
        {E::NumberOrAutomaticAr, "ot.Ar", true},   {E::NumberOrAutomaticAr, " 100", true},
        {E::NumberOrAutomaticAr, "OT.AR", false},  {E::NumberOrAutomaticAr, "ot.Ar ", false},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(listEditTakes(c.kind, QString::fromUtf8(c.value)), c.taken) << int(c.kind) << " " << c.value;
    // A NUL inside a value, as a damaged file holds one.
    EXPECT_FALSE(listEditTakes(ListEdit::Number, QStringLiteral("12") + QChar(0) + QStringLiteral("3")));
    EXPECT_FALSE(listEditTakes(ListEdit::Time, QStringLiteral("1.00") + QChar(0)));

    const QStringList lines = {QStringLiteral("SU-U=85,5"), QStringLiteral("TR-1=0.0-1"), QStringLiteral("AR=ot.Ar")};
    const ListLoad bad =
        planListLoad({{QStringLiteral("TR-1"), false, E::Time}, {QStringLiteral("SU-U"), false}}, lines);
    ASSERT_TRUE(std::holds_alternative<ListRefusal>(bad));
    EXPECT_EQ(std::get<ListRefusal>(bad),
              (ListRefusal{.key = QStringLiteral("SU-U"), .line = 1, .value = QStringLiteral("85,5"), .combo = false}));
    EXPECT_TRUE(std::holds_alternative<std::vector<ListFill>>(planListLoad(
        {{QStringLiteral("TR-1"), false, E::Time}, {QStringLiteral("AR"), false, E::NumberOrAutomaticAr}}, lines)));
}

// Whatever word the controller holds, the value the list writes for it is one
// that the open takes back.
TEST(ListLoad, EveryValueTheListWritesIsTaken)
{
    struct Format {
        ListFormat format;
        ListEdit kind;
    };
    // clang-format off
    const Format formats[] = {
        {ListFormat::Pv, ListEdit::Number},     {ListFormat::Module, ListEdit::Number},
        {ListFormat::D1, ListEdit::Number},     {ListFormat::D3, ListEdit::Number},
        {ListFormat::Int, ListEdit::Number},    {ListFormat::Time, ListEdit::Time},
        {ListFormat::Ar, ListEdit::NumberOrAutomaticAr},
    };
    // clang-format on
    ParameterImage image{};
    for (int decimals = 0; decimals <= 3; ++decimals) {
        ListSettings settings;
        settings.pvDecimals = decimals;
        settings.moduleDecimals = decimals;
        for (const Format& f : formats)
            for (int word = -32768; word <= 32767; ++word) {
                image[Holding::AR] = std::uint16_t(word);
                const QString text = listValueText(f.format, Holding::AR, image, settings);
                if (!listEditTakes(f.kind, text))
                    FAIL() << "format " << int(f.format) << " decimals " << decimals << " word " << word << ": "
                           << text.toStdString();
            }
    }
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

TEST(CodePage1254, ALastLineWithoutItsEndIsACutFile)
{
    struct Case {
        const char* bytes;
        bool cut;
    };
    // clang-format off
    const Case cases[] = {
        {"PSET=1\r\nTCPS=12", true}, {"PSET=1\r\nTCPS=1234\r", true}, {"PSET=1", true},
        {"PSET=1\r\n", false},       {"PSET=1\n", false},               {"PSET=1\r\n\r\n", false},
        {"", false},
    };
    // clang-format on
    for (const Case& c : cases) {
        bool cut = !c.cut;
        EXPECT_TRUE(decodeListFile(QByteArray(c.bytes), nullptr, &cut)) << c.bytes;
        EXPECT_EQ(cut, c.cut) << c.bytes;
    }
}
