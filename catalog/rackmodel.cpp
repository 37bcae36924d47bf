#include "catalog/rackmodel.h"

RackModel& rackModel()
{
    static RackModel model;
    return model;
}
