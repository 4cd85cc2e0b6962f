#include "processor/UpdateCheckAddress.h"
#include "processor/VorlithAudioProcessor.h"

#include <gtest/gtest.h>

TEST (ShippedUpdateAddress, IsTheMakersQuery)
{
    EXPECT_EQ (getUpdateQueryAddress(), "https://" VORLITH_MAKER_HOST "/vorlith_update.php?v=1.0.5");
}

TEST (ShippedUpdateAddress, AProcessorFinishesWithoutTheServer)
{
    // The reserved .example host never resolves, so the check ends without an answer.
    auto processor = std::make_unique<VorlithAudioProcessor>();
    EXPECT_FALSE (processor->updateAvailable.load());
    processor.reset();
}
