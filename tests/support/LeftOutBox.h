#pragma once
// The box after a file open that names what the write will leave out.
#include "tests/support/FakeDialogs.h"

#include <QStringList>
#include <algorithm>

// Its first line in Turkish, English and German.
inline const char* const LeftOutHeaders[3] = {
    "Dosyanın şu parametreleri bu cihaza yazılmayacak:",
    "These parameters of the file will not be written to this controller:",
    "Diese Parameter der Datei werden nicht in dieses Gerät geschrieben:",
};
// Its groups in English.
inline const QString NotSentGroup = QStringLiteral("Not written by this controller's pages: ");
inline const QString NotTakenGroup = QStringLiteral("Lines that no page takes: ");
inline const QString NoValueGroup = QStringLiteral("Without a value: ");

inline bool isLeftOutBox(const FakeDialogs::Message& m)
{
    return m.title == QStringLiteral("Warning") && m.buttons == MsgButtons::Ok &&
           std::any_of(std::begin(LeftOutHeaders), std::end(LeftOutHeaders), [&](const char* header) {
               return m.text.startsWith(QString::fromUtf8(header) + QLatin1Char('\n'));
           });
}

// Takes the open's box out of the messages: its text, or empty when there was none.
inline QString takeLeftOutBox(FakeDialogs& dialogs)
{
    QString text;
    const auto box = std::find_if(dialogs.messages.begin(), dialogs.messages.end(), isLeftOutBox);
    if (box != dialogs.messages.end()) {
        text = box->text;
        dialogs.messages.erase(box);
    }
    return text;
}

// The items of the box's group that begins with the label, in the box's
// order; none when the box lacks the group.
inline QStringList leftOutItems(const QString& box, const QString& label)
{
    for (const QString& paragraph : box.split(QStringLiteral("\n\n")))
        if (paragraph.startsWith(label))
            return paragraph.mid(label.size()).split(QStringLiteral(", "));
    return {};
}
