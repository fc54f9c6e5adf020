#pragma once
// The three commands of the menu bar's database popup that act on the whole data set at once:
// "Backup" writes every account, category and transaction into one UTF-16 QIF file (".UQIF"),
// "Restore" replaces the data set with what such a file holds, and "Reset Database" deletes every
// record database so that the next start begins empty. The main frame's command table calls them
// and does what their result asks of it (show the home screen, end the program).
//
// No command loses data it has not said it would lose. Restore reads the chosen file before it
// deletes anything and replaces the data set in one batch: a file that is no backup, or a write
// that fails on the way, leaves the old data as it was and says so. A backup that cannot be
// written and a reset that cannot delete the databases say so too. Restore and Reset Database
// copy the whole store into the data folder's safety/ first; when that copy cannot be made they
// say why and change nothing.

#include "platform/ui/EventLoop.h"
#include "platform/ui/Window.h"
#include "store/RecordStore.h"

namespace qm::interchange {

// What the frame does after a restore: nothing (the user cancelled before anything changed), or
// show the account summary, since the tables were loaded anew.
enum class AfterRestore { Nothing, ShowHome };
// What the frame does after a reset: nothing (cancelled, or failed and said so), or end the program.
enum class AfterReset { Nothing, Quit };

// Asks for a file in the documents folder and writes the backup into it.
void backupDatabase(ui::EventLoop& loop, ui::Window& owner, RecordStore& store);
// Warns that the data will be replaced, asks for a backup file and restores it.
AfterRestore restoreDatabase(ui::EventLoop& loop, ui::Window& owner, RecordStore& store);
// Warns that all data will be lost and deletes every record database.
AfterReset resetDatabase(ui::EventLoop& loop, ui::Window& owner, RecordStore& store);

} // namespace qm::interchange
