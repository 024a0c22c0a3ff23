/*
 * Keeps at most one Qt translator per owner, found again by its object name, so a language change
 * replaces the earlier one.
 */
#include "main/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {
constexpr const char* TranslatorName = "QtTranslator";
}

bool applyQtTranslations(QObject* owner, int language)
{
    // A translator leaves the application when it is deleted.
    delete owner->findChild<QTranslator*>(QString::fromLatin1(TranslatorName), Qt::FindDirectChildrenOnly);
    const char* file = language == 0 ? "qtbase_tr" : language == 2 ? "qtbase_de" : nullptr;
    if (!file)
        return true;
    auto* translator = new QTranslator(owner);
    translator->setObjectName(QString::fromLatin1(TranslatorName));
    // The earlier translator is already deleted here, so a failed load leaves Qt's texts in
    // English.
    if (!translator->load(QString::fromLatin1(file), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
