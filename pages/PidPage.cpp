#include "pages/PidPage.h"

#include "pages/PageClose.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>

Tpid_page::Tpid_page(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("pid_page"));
    AUTOMATIC_AR_CHECK = new QCheckBox(this);
    AUTOMATIC_AR_CHECK->setObjectName(QStringLiteral("AUTOMATIC_AR_CHECK"));
    AUTOMATIC_AR_CHECK->setVisible(false);
    AUTOMATIC_AR_CHECK->setGeometry(120, 200, 17, 17);
    AR_TEXT = new QLineEdit(this);
    AR_TEXT->setObjectName(QStringLiteral("AR_TEXT"));
    AR_TEXT->setGeometry(150, 200, 41, 21);
    OLTC_TEXT = new QLineEdit(this);
    OLTC_TEXT->setObjectName(QStringLiteral("OLTC_TEXT"));
    OLTC_TEXT->setGeometry(120, 224, 71, 21);
}

void Tpid_page::HideAllRows() {}
void Tpid_page::ReadPageFromDevice() {}
void Tpid_page::WritePageToDevice() {}
void Tpid_page::LoadPageFromList() {}

void Tpid_page::closeEvent(QCloseEvent* event)
{
    pageWindowClosed();
    QWidget::closeEvent(event);
}
