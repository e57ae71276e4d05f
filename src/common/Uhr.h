#pragma once

#include <QDateTime>

// The current moment for every rule that depends on it; tests set a fixed clock.
namespace Uhr {

class Quelle {
public:
    virtual ~Quelle() = default;
    virtual QDateTime jetzt() const = 0;
};

QDateTime jetzt();
// nullptr restores the system clock.
void setQuelle(const Quelle* Neu);

// A clock that stands still until it is moved.
class FesteUhr : public Quelle {
public:
    explicit FesteUhr(QDateTime Moment) : moment(std::move(Moment)) {}
    QDateTime jetzt() const override { return moment; }
    void stellen(const QDateTime& Neu) { moment = Neu; }
    void vorstellen(qint64 Sekunden) { moment = moment.addSecs(Sekunden); }

private:
    QDateTime moment;
};

} // namespace Uhr
