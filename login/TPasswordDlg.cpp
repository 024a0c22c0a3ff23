/*
 * Runs the login in two steps on two panels of the same size and place, one shown while the other
 * is hidden. The first OK reads the chosen level's stored password from the controller; the second
 * lets decideLogin judge the entry against it and the master password. An accepted entry goes
 * through applyLogin, which sets the access and then tells the host, and endLogin takes the same
 * path back to no access. The controller's write gate reads WriteAccess, so a change to that field
 * alone opens or shuts writing.
 */
#include "login/TPasswordDlg.h"
#include "rules/Registers.h"

#include "login/MasterPassword.h"
#include "login/PasswordTexts.h"
#include "platform/Dialogs.h"
#include "platform/ScreenCursor.h"
#include "rules/Controller.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {
constexpr int DialogWidth = 233;
constexpr int DialogHeight = 121;

QFrame* panel(QWidget* parent, const char* name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setGeometry(0, 0, DialogWidth, DialogHeight);
    return frame;
}
} // namespace

TPasswordDlg::TPasswordDlg(Controller& controller, LoginHost& host, QWidget* parent)
    : QDialog(parent),
      controller_(controller),
      host_(host)
{
    setObjectName(QStringLiteral("PasswordDlg"));
    setWindowTitle(QStringLiteral("Parameters"));
    setFixedSize(DialogWidth, DialogHeight);

    Panel2 = panel(this, "Panel2");
    operatorbutton = new QRadioButton(QStringLiteral("Operator Parameters"), Panel2);
    operatorbutton->setObjectName(QStringLiteral("operatorbutton"));
    operatorbutton->setGeometry(16, 12, 200, 20);
    operatorbutton->setChecked(true);
    technicianbutton = new QRadioButton(QStringLiteral("Technician Parameters"), Panel2);
    technicianbutton->setObjectName(QStringLiteral("technicianbutton"));
    technicianbutton->setGeometry(16, 40, 200, 20);
    Button1 = new QPushButton(QStringLiteral("OK"), Panel2);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(79, 80, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &TPasswordDlg::Button1Click);

    Panel1 = panel(this, "Panel1");
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 12, 200, 18);
    password = new QLineEdit(Panel1);
    password->setObjectName(QStringLiteral("password"));
    password->setGeometry(16, 36, 121, 22);
    password->setMaxLength(4);
    password->setEchoMode(QLineEdit::Password);
    // 42 is the code of '*', the character Button2Click also uses when it reports an entry.
    password->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    Button2 = new QPushButton(QStringLiteral("OK"), Panel1);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(79, 80, 75, 25);
    Button2->setDefault(true);
    connect(Button2, &QPushButton::clicked, this, &TPasswordDlg::Button2Click);
    SpeedButton1 = new QToolButton(Panel1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(16, 80, 25, 25);
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    SpeedButton1->setAutoRaise(true);
    connect(SpeedButton1, &QToolButton::clicked, this, &TPasswordDlg::SpeedButton1Click);
    Panel1->hide();
    // The gate reads the field through this at each call, so a login or endLogin counts without
    // setting the gate again.
    controller_.setWriteGate([this] { return WriteAccess; });
}

TPasswordDlg::~TPasswordDlg()
{
    // The gate holds a pointer to this dialog and must not outlive it.
    controller_.setWriteGate({});
}

QString TPasswordDlg::text(int entry) const
{
    return QString::fromUtf8(passwordText(controller_.state().Language, PasswordText::Entry(entry)));
}

void TPasswordDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored;
    // resetting then would wipe a half-typed entry.
    if (!event->spontaneous())
        FormShow();
}

void TPasswordDlg::dropEntry()
{
    // setText, unlike clear, also drops the edit's undo history of the typed characters.
    password->setText(QString());
}

void TPasswordDlg::FormShow()
{
    setDefaultCursor();
    dropEntry();
    setWindowTitle(text(PasswordText::LevelCaption));
    operatorbutton->setText(text(PasswordText::OperatorButton));
    technicianbutton->setText(text(PasswordText::TechnicianButton));
}

LoginLevel TPasswordDlg::checkedLevel() const
{
    return technicianbutton->isChecked() ? LoginLevel::Technician : LoginLevel::Operator;
}

// Moves from the level choice to the entry. When the read fails, the choice stays up and the
// stored passwords keep their earlier values.
void TPasswordDlg::Button1Click()
{
    const LoginLevel level = checkedLevel();
    if (controller_.readHolding(passwordRegister(level)) != 1)
        return; // the link's error stands in the status bar
    const std::int32_t stored = controller_.value(0);
    if (level == LoginLevel::Operator)
        OperatorPassword = stored;
    else
        TechnicianPassword = stored;
    Label1->setText(text(level == LoginLevel::Operator ? PasswordText::OperatorLabel : PasswordText::TechnicianLabel));
    // Button2Click takes the hidden edit as "no password": with 0 stored, OK alone is accepted,
    // with write access.
    password->setVisible(stored != 0);
    setWindowTitle(text(PasswordText::EntryCaption));
    Panel1->show();
    Panel2->hide();
    if (stored != 0)
        password->setFocus();
    else
        Button2->setFocus();
}

// Judges the entry for the level still checked on the hidden choice panel. Unless it is accepted,
// the dialog stays open and the access stays as it was.
void TPasswordDlg::Button2Click()
{
    setHourglass();
    const LoginLevel level = checkedLevel();
    // isHidden gives the edit's own state as Button1Click set it, whereas isVisible would also
    // depend on the panel and the dialog being shown.
    const bool entryShown = !password->isHidden();
    std::string entry = password->text().toStdString();
    // The master password is read afresh, so a change by the passwd command counts at once.
    const auto master = entryShown ? MasterPassword::load(MasterSource) : std::nullopt;
    const LoginDecision decision =
        decideLogin(entryShown, entry, level == LoginLevel::Operator ? OperatorPassword : TechnicianPassword,
                    master ? &*master : nullptr);
    // Wiped before the switch, because each of its branches returns.
    wipeSecret(entry);
    switch (decision.kind) {
    case LoginDecision::NotInteger:
        setDefaultCursor();
        // The box shows the entry as the edit does, not in the clear.
        showInvalidInteger(this, QString(password->text().size(), QLatin1Char('*')));
        return;
    case LoginDecision::Refused:
        setDefaultCursor();
        showWarning(this, text(PasswordText::WrongPassword));
        return;
    case LoginDecision::Accepted:
        applyLogin(level, decision.writeAccess);
        dropEntry(); // the hidden dialog keeps no entry
        hide();
        setDefaultCursor();
        return;
    }
}

// Failed reads do not stop the login: the module codes or the IO items then just keep their
// earlier state. An operator login does neither read.
void TPasswordDlg::applyLogin(LoginLevel level, bool writeAccess)
{
    if (level == LoginLevel::Technician && controller_.readInput(Input::ModuleCodes) == 1) {
        // Decoded before the next read, as word(0) and value(0) are each taken for the read just
        // made.
        const ModuleCodes codes = decodeModuleCodes(controller_.word(0));
        ModuleCodeIO1 = codes.io1;
        ModuleCodeIO2 = codes.io2;
        if (controller_.readHolding(Holding::ULSL) == 1)
            host_.updateIoPageItems(ModuleCodeIO1, ModuleCodeIO2, controller_.value(0));
    }
    host_.setPageItemsEnabled(pageItemsEnabled(level, writeAccess));
    WriteAccess = writeAccess;
    AcceptedLevel = level == LoginLevel::Operator ? OperatorLevel : TechnicianLevel;
    // Comes last, because the open page takes the new access during this call and must find the
    // items, WriteAccess and AcceptedLevel already set.
    host_.loginChanged();
}

void TPasswordDlg::endLogin()
{
    // The empty braces make an array of twelve false values, so each item is disabled.
    host_.setPageItemsEnabled({});
    host_.clearPageRequests();
    WriteAccess = false;
    AcceptedLevel = NoLevel;
    host_.loginChanged();
}

// Goes back to the level choice without touching the access; the next OK there reads the stored
// password again.
void TPasswordDlg::SpeedButton1Click()
{
    setWindowTitle(text(PasswordText::LevelCaption));
    Panel2->show();
    Panel1->hide();
}

// Closing gives up the entry only; an access accepted earlier stays in force.
void TPasswordDlg::closeEvent(QCloseEvent* event)
{
    host_.loginDialogClosed();
    dropEntry();
    event->accept();
    hide();
}
