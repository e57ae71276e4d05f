#pragma once

#include "common/Dialoge.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Passing the open card file on to someone else: on a removable medium or as a mail
// attachment. The program never sends the card file itself but a copy of it in a folder of its
// own, which the user may first turn into an unlearned card file; the own file stays untouched.

// The user's temporary folder ending in "/", or empty when the system tells none.
QString TempPfad();
// The login name of the current user.
QString BenutzerName();

// The folder of the copies to send: "paukwerk-<user id>" in the temporary folder, readable by
// the user only. Empty (and the user told) when it cannot be created or belongs to someone else.
QString SendeOrdner();
// Removes the copies of earlier sends older than an hour. A mail program reads its attachment
// long after xdg-email returned, so a copy handed to it is kept until then.
void AlteSendekopienEntfernen();

// Copies the open card file to KopiePfad and offers to make the copy unlearned (Yes), to send
// it as it is (No) or to stop (Cancel). No answer when the copy could not be made or reset
// (the user has been told).
std::optional<Dialoge::Antwort> KopieZurücksetzenAnbieten(const QString& KopiePfad);

// Whether a mount point lies where the desktop mounts the user's removable media
// (/media/<user>/... or /run/media/<user>/...).
bool IstWechselmedium(const QString& Einhängepunkt, const QString& Benutzer);
// Where the program looks for removable media: the writable mounted ones. Tests replace it.
void setWechselmedienQuelle(std::function<QStringList()> Quelle);

// "3½''-Diskette (A:)...": the copy goes onto the first removable medium, or into a folder the
// user chooses when none is mounted.
void AnDisketteSenden();
// "E-Mail-Empfänger...": the copy goes to the mail program as an attachment.
void AnEMailEmpfängerSenden();
// "Anregungen oder Kritik...": a mail to the maker's feedback address.
void AnregungenOderKritikSenden();
