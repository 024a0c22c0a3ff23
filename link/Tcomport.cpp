/*
 * Builds the communication settings dialog, fills it from the host's link settings and hands the
 * user's choice back. Each showing by the program runs FormShow, which loads the settings into the
 * lists and the ID edit. OK collects them with choice() and passes them to the host, whose answer
 * decides whether the dialog hides or stays open. saveLinkSettings stands apart from the dialog:
 * it takes a finished check and decides what goes into the settings file.
 */
#include "link/Tcomport.h"

#include "link/LinkTables.h"
#include "platform/Dialogs.h"
#include "platform/EnteredText.h"
#include "platform/ScreenCursor.h"
#include "platform/SettingsFiles.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <array>
#include <span>

namespace {

// The baud list as the dialog shows it, 19200 with a trailing blank.
constexpr std::array<const char*, 5> BaudItems{"1200", "2400", "4800", "9600", "19200 "};

QLabel* label(QWidget* parent, const char* name, const char* caption, int top)
{
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    // The caption sits 3 pixels below the row's top to line up with the text of the list beside
    // it: row 22 puts the label at y 25 and its list at y 22.
    l->setGeometry(12, top + 3, 84, 16);
    return l;
}

// An item's position is what choice() reports for it, so the order of the items carries meaning
// and not just their text. Being not editable, the list can give no text of its own.
QComboBox* list(QWidget* parent, const char* name, std::span<const char* const> items, int top)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(false);
    for (const char* item : items)
        box->addItem(QString::fromLatin1(item));
    box->setGeometry(100, top, 121, 22);
    return box;
}

// Creates comcnf.dat anew holding the text; false when it cannot be written.
bool writeLinkSettingsFile(const std::string& text)
{
    return saveSettingsFile(LinkSettingsFile, text);
}

} // namespace

Tcomport::Tcomport(CommHost& host, QWidget* parent) : QDialog(parent), host_(host)
{
    setObjectName(QStringLiteral("comport"));
    setWindowTitle(QStringLiteral("Settings..."));
    MainWindowPlace = host_.mainWindowPlace();
    setFixedSize(249, 243);

    GroupBox1 = new QGroupBox(QStringLiteral("Comport Settings"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 8, 233, 137);
    port = label(GroupBox1, "port", "Port", 22);
    baud = label(GroupBox1, "baud", "Baud Rate", 50);
    stopbit = label(GroupBox1, "stopbit", "Stop Bit", 78);
    paritybit = label(GroupBox1, "paritybit", "Parity", 106);
    // Taken from the front of PortNames, so a position in the list is also the index into that
    // table.
    portbox = list(GroupBox1, "portbox", std::span(PortNames).first(PortChoices), 22);
    baudratebox = list(GroupBox1, "baudratebox", BaudItems, 50);
    stopbitbox = list(GroupBox1, "stopbitbox", StopBitItems, 78);
    paritybitbox = list(GroupBox1, "paritybitbox", ParityItems, 106);

    GroupBox3 = new QGroupBox(QStringLiteral("Slave ID"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setGeometry(8, 152, 233, 50);
    Label1 = label(GroupBox3, "Label1", "ID No", 20);
    ID_NoText = new QLineEdit(GroupBox3);
    ID_NoText->setObjectName(QStringLiteral("ID_NoText"));
    ID_NoText->setGeometry(100, 20, 49, 22);
    // Typed or pasted, the edit takes digits only, three at most.
    limitEnteredText(ID_NoText, 3);
    // A character is kept by returning it and dropped by returning 0. Backspace is dropped
    // whatever ID_NoTextKeyPress says of it, since as text it would be a character in the field,
    // not an edit.
    filterEnteredText(ID_NoText, [this](char16_t c) { return c != u'\b' && ID_NoTextKeyPress(QChar(c)) ? c : 0; });

    save_settings = new QPushButton(QStringLiteral("OK"), this);
    save_settings->setObjectName(QStringLiteral("save_settings"));
    save_settings->setGeometry(87, 210, 75, 25);
    save_settings->setDefault(true);
    connect(save_settings, &QPushButton::clicked, this, &Tcomport::save_settingsClick);
}

void Tcomport::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as when a minimized window is
    // restored. Refilling the fields then would discard what the user has changed but not saved.
    if (!event->spontaneous())
        FormShow();
}

void Tcomport::FormShow()
{
    const int lang = host_.language();
    GroupBox1->setTitle(QString::fromUtf8(comportText(lang, ComportText::GroupBox1)));
    baud->setText(QString::fromUtf8(comportText(lang, ComportText::Baud)));
    setWindowTitle(QString::fromUtf8(comportText(lang, ComportText::Caption)));
    stopbit->setText(QString::fromUtf8(comportText(lang, ComportText::StopBit)));
    paritybit->setText(QString::fromUtf8(comportText(lang, ComportText::ParityBit)));

    // Works on a copy because choiceForSettings may reset an index that is outside its list. The
    // copy goes back to the host, so that the host's settings and the lists agree.
    LinkSettings settings = host_.linkSettings();
    const CommChoice shown = choiceForSettings(settings);
    host_.setLinkSettings(settings);
    portbox->setCurrentIndex(shown.port);
    baudratebox->setCurrentIndex(shown.baud);
    stopbitbox->setCurrentIndex(shown.stopBits);
    paritybitbox->setCurrentIndex(shown.parity);
    ID_NoText->setText(QString::fromStdString(shown.slaveIdText));
}

// Passes the fields on unchecked: a list without a selection gives -1, and the ID stays text,
// possibly empty. Judging them is left to the host.
CommChoice Tcomport::choice() const
{
    CommChoice c;
    c.port = portbox->currentIndex();
    c.baud = baudratebox->currentIndex();
    c.stopBits = stopbitbox->currentIndex();
    c.parity = paritybitbox->currentIndex();
    c.slaveIdText = ID_NoText->text().toStdString();
    return c;
}

// On any result but CommSaved the dialog stays open with its entries, so the user can correct them
// and press OK again.
void Tcomport::save_settingsClick()
{
    setHourglass();
    if (host_.SaveCommSettings(choice()) == CommSaved) {
        hide(); // before the start-up, which keeps the screen for seconds
        host_.commSettingsSaved(MainWindowPlace);
    }
}

bool Tcomport::ID_NoTextKeyPress(QChar key) const
{
    return slaveIdKeyPasses(key.unicode());
}

// Hiding the dialog after a save sends no close event, so that path does not reach
// commDialogClosed.
void Tcomport::closeEvent(QCloseEvent* event)
{
    event->accept();
    host_.commDialogClosed();
    // Deletion waits for the event loop, as this object is still handling its own event. The
    // dialog must therefore be created with new.
    deleteLater();
}

CommSaveResult saveLinkSettings(const CommCheck& check)
{
    switch (check.kind) {
    case CommCheck::Save:
        if (writeLinkSettingsFile(check.fileText))
            return CommSaved;
        // A failed write leaves the switch and joins the missing choice at the defaults below.
        break;
    case CommCheck::MissingChoice: break;
    case CommCheck::SlaveIdRefused:
    // Returns before the write below, so a slave ID that did not pass leaves the existing file as
    // it was.
    case CommCheck::NotInteger: return CommRefused;
    }
    writeLinkSettingsFile(DefaultLinkSettingsText);
    return CommNotSaved;
}
