#pragma once
// The communication settings dialog: shows the link settings of the main
// window and hands its choice to the main window's SaveCommSettings, which
// checks it and writes comcnf.dat through saveLinkSettings.
#include "link/CommSettings.h"
#include "link/LinkSettings.h"

#include <QDialog>
#include <QPoint>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Saved: comcnf.dat holds the chosen settings. NotSaved: a choice was
// missing or the file could not be created, and the defaults were written.
// Refused: nothing was written.
enum CommSaveResult { CommSaved, CommNotSaved, CommRefused };

// What the dialog needs of the main window.
class CommHost {
public:
    virtual ~CommHost() = default;
    virtual int language() const = 0;
    // The settings the dialog shows, and where an index outside its list
    // is reset to its default.
    virtual const LinkSettings& linkSettings() const = 0;
    virtual void setLinkSettings(const LinkSettings& settings) = 0;
    // Where the main window stands.
    virtual QPoint mainWindowPlace() const = 0;
    // Checks the dialog's choice, shows its prompts and writes comcnf.dat
    // through saveLinkSettings.
    virtual CommSaveResult SaveCommSettings(const CommChoice& choice) = 0;
    // Saved: the login ends, and the main window comes back at its place and
    // runs the start-up with the new file.
    virtual void commSettingsSaved(const QPoint& mainWindowPlace) = 0;
    // The dialog closed with its window button: the program ends.
    virtual void commDialogClosed() = 0;
};

class Tcomport : public QDialog {
    Q_OBJECT
public:
    explicit Tcomport(CommHost& host, QWidget* parent = nullptr);

    void FormShow();
    void save_settingsClick();
    // False: the key is dropped.
    bool ID_NoTextKeyPress(QChar key) const;

    // What the lists and the edit hold now.
    CommChoice choice() const;

    QGroupBox* GroupBox1 = nullptr;
    QLabel* port = nullptr;
    QLabel* baud = nullptr;
    QLabel* stopbit = nullptr;
    QLabel* paritybit = nullptr;
    QComboBox* portbox = nullptr;
    QComboBox* baudratebox = nullptr;
    QComboBox* stopbitbox = nullptr;
    QComboBox* paritybitbox = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* ID_NoText = nullptr;
    QPushButton* save_settings = nullptr;
    // Where the main window stood when the dialog was opened; it comes back there.
    QPoint MainWindowPlace;

protected:
    void showEvent(QShowEvent* event) override;
    // Closing the dialog ends the program.
    void closeEvent(QCloseEvent* event) override;
    // No cancel button: Escape leaves the dialog as it is.
    void reject() override {}

private:
    CommHost& host_;
};

// Writes comcnf.dat for a save of the dialog, its only writer: the chosen
// settings of a check that passed, else the defaults when a choice is
// missing or the chosen ones cannot be written; nothing for a refused check.
CommSaveResult saveLinkSettings(const CommCheck& check);
