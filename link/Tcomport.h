#pragma once
// The communication settings dialog: shows the link settings of the main
// window and saves new ones to comcnf.dat through TForm1::SaveCommSettings.
#include "link/CommSettings.h"

#include <QDialog>
#include <QPoint>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Tcomport : public QDialog {
    Q_OBJECT
public:
    explicit Tcomport(QWidget* parent = nullptr);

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
};

// Creates comcnf.dat anew holding the text; false when it cannot be written.
bool writeLinkSettingsFile(const std::string& text);
