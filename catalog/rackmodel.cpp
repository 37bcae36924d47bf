#include "catalog/rackmodel.h"

RackModel& rackModel()
{
    static RackModel model;
    return model;
}

namespace
{
int quietSteps = 0;
}

QuietSteps::QuietSteps()
{
    ++quietSteps;
}

QuietSteps::~QuietSteps()
{
    --quietSteps;
}

void say(const std::string& text)
{
    if (quietSteps == 0)
        emit rackModel().spoken(QString::fromStdString(text));
}
