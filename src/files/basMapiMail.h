#pragma once

#include <QString>
#include <QStringList>

// Hands a message to the user's mail program through xdg-email, which opens its compose window
// with subject, body, recipients and attachments filled in; the user addresses, edits and
// sends (or discards) it there.

// Whether xdg-email is there; without it the user is told what to install.
bool MailSendenMöglich();

// Starts xdg-email and returns at once; a failure that xdg-email reports later is shown then.
// Attachments must exist until the mail program has read them, which may be long after this
// returns. False when xdg-email could not be started (the user has been told).
bool MailSenden(const QString& Betreff, const QString& Text, const QStringList& Empfänger,
                const QStringList& Anhänge);
