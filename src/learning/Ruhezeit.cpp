/*
 * Computes the rest rule's limit day: Tage days before Jetzt's date.
 */
#include "learning/Ruhezeit.h"

QDate Ruhegrenze(const QDateTime& Jetzt, int Tage) {
    return Jetzt.date().addDays(-Tage);
}
