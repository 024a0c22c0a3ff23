#include "main/TForm1.h"

#include "platform/Dialogs.h"
#include "platform/ScreenCursor.h"
#include "rules/ParameterRules.h"

#include <QLineEdit>

void TForm1::WriteParameter(std::int32_t reg, QLineEdit* edit)
{
    setHourglass();
    // The edit's own visibility, as its row was shown or hidden; not whether its page shows.
    ParameterRules rules(*this, *this);
    const std::optional<int> entry = rules.write(reg, edit->text().toStdString(), !edit->isHidden());
    // The box shows the ordinary cursor.
    setDefaultCursor();
    if (entry)
        if (const char* text = rules.rangeMessage(*entry))
            showWarning(this, QString::fromUtf8(text));
}

std::int32_t TForm1::ValidateParameter(std::int16_t reg, const QString& text)
{
    return ParameterRules(*this, *this).validate(reg, text.toStdString());
}

std::string TForm1::GetScaleMin()
{
    return ParameterRules(*this, *this).scaleMin().value_or(std::string());
}

std::string TForm1::GetScaleMax()
{
    return ParameterRules(*this, *this).scaleMax().value_or(std::string());
}
