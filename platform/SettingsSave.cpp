#include "platform/SettingsFiles.h"

#include <QSaveFile>
#include <QString>

bool saveSettingsFile(const std::string& path, const std::string& bytes)
{
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Without a commit the temporary file is dropped and the old one stays.
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        return false;
    // The write only fills the buffer; commit does not see a failure of the
    // buffer's own write, so it is flushed and checked here.
    if (!file.flush())
        return false;
    return file.commit();
}
