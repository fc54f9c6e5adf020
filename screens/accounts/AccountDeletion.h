#pragma once
// Deleting the current account with all its transactions, after asking, as the account summary
// and the account edit screen both offer it.

namespace qm::shell {
class ScreenHost;
}

namespace qm::accounts {

// Beeps and asks; on Yes deletes the current account, selects none and enters the current
// screen again. A deletion the store could not make is reported and selects nothing else.
void deleteCurrentAccount(shell::ScreenHost& host);

} // namespace qm::accounts
