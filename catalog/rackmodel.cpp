/*
 * Builds the one signal emitter on first use and mutes spoken text while the program's replaying
 * flag is set.
 */
#include "catalog/rackmodel.h"

#include "catalog/program.h"

RackModel& rackModel()
{
    static RackModel model;
    return model;
}

void say(const std::string& text)
{
    if (!program().replaying)
        emit rackModel().spoken(QString::fromStdString(text));
}
