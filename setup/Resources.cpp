/*
 * Describes the installer's two dialogs as plain data and holds the wording they show. The
 * templates carry fixed texts, positions and control identifiers; the extension's handlers use
 * those identifiers in onInit to fill items left blank here and to set fonts, and later to turn a
 * tapped button into the dialog's result. Changing an identifier here therefore changes what a
 * button does.
 */
#include "setup/Resources.h"

namespace qm::setup {

namespace {

using ui::Dialog;
using ui::DialogItem;
using ui::DialogItemKind;

constexpr const char16_t* caption = u"Quorvel Money Setup";
constexpr const char* logoPicture = "setuplogo.gif";
constexpr const char* linePicture = "setupline.gif";

// The agreement as the installer stores it. The lines break with CR LF; "\xA9" is the copyright
// sign of the code page.
constexpr std::string_view agreement
    = "QUORVEL MONEY END-USER LICENSE AGREEMENT\r\n"
      "\r\n"
      "Please read this agreement carefully before you install Quorvel Money. By tapping "
      "\"Accept License\" you agree to its terms. If you do not agree, tap \"Decline License\" and "
      "the installation stops without copying anything.\r\n"
      "\r\n"
      "1. Licence. You may install and use one copy of Quorvel Money on each device you own, "
      "and make copies of it for backup.\r\n"
      "\r\n"
      "2. Your data. Quorvel Money keeps your accounts, categories, payees and transactions on "
      "your device only. It sends nothing anywhere. Keeping backups of your data is your "
      "responsibility.\r\n"
      "\r\n"
      "3. No warranty. Quorvel Money is provided \"as is\", without warranty of any kind. It is "
      "not financial advice, and the figures it shows are only as good as the entries you make.\r\n"
      "\r\n"
      "4. Limitation of liability. In no event is the publisher liable for any loss of data, "
      "profit or savings arising from the use of Quorvel Money or from being unable to use it.\r\n"
      "\r\n"
      "5. Ending. This licence ends when you remove Quorvel Money from your device.\r\n"
      "\r\n"
      "\xA9 Quorvel Software";

// The titleId identifier is what gets the heading its bold font and highlight colour from
// SetupDialog.
DialogItem heading(const char16_t* text) { return {DialogItemKind::LeftText, titleId, 5, 3, 135, 8, text, {}}; }
DialogItem separator() { return {DialogItemKind::Picture, 0, 0, 15, 163, 1, {}, linePicture}; }

} // namespace

// Accept License must keep okId: it ends the dialog with 0, the one result on which Install_Init
// continues. Decline License ends it with 1, which cancels.
ui::DialogTemplate agreementDialog()
{
    // The text under versionId is only a placeholder and the agreementId box starts empty; onInit
    // sets both before the dialog shows.
    return {caption,
            "Tahoma",
            80,
            {
                heading(u"End-User License Agreement"),
                separator(),
                {DialogItemKind::CentredPicture, 0, 5, 20, 46, 43, {}, logoPicture},
                {DialogItemKind::LeftText, versionId, 60, 18, 95, 23, u"Version", {}},
                {DialogItemKind::CentredText, 0, 50, 47, 106, 18, u"\u00A9 Quorvel Software\rAll rights reserved", {}},
                {DialogItemKind::ReadOnlyText, agreementId, 5, 69, 151, 74, {}, {}},
                {DialogItemKind::PushButton, Dialog::okId, 5, 146, 68, 14, u"Accept License", {}},
                {DialogItemKind::PushButton, Dialog::cancelId, 88, 146, 68, 14, u"Decline License", {}},
            }};
}

// The button identifiers run against their usual sense: Launch carries cancelId, which ends the
// dialog with 1 and makes Install_Exit start the program, while Close Window carries okId and ends
// it with 0. Swapping them would start the program on closing.
ui::DialogTemplate completionDialog()
{
    return {caption,
            "Tahoma",
            80,
            {
                heading(u"Completed Installation"),
                separator(),
                {DialogItemKind::Picture, 0, 2, 18, 46, 42, {}, logoPicture},
                {DialogItemKind::CentredText, versionId, 52, 17, 102, 23, u"Thank you for choosing\rQuorvel Money!", {}},
                {DialogItemKind::LeftText, messageId, 6, 69, 149, 73, {}, {}},
                {DialogItemKind::PushButton, Dialog::cancelId, 5, 146, 68, 14, u"Launch", {}},
                {DialogItemKind::PushButton, Dialog::okId, 89, 146, 68, 14, u"Close Window", {}},
            }};
}

std::u16string completionMessage()
{
    return u"Quorvel Money has been successfully installed.\r\rQuorvel Money can always be found in the Start/Programs menu.";
}

// The view points into a string literal, so it stays valid while the library is loaded.
std::string_view agreementBytes() { return agreement; }

} // namespace qm::setup
