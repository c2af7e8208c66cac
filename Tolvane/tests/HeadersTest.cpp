// Every public header of the core library compiles on its own, without the
// headers of the libraries it only names.
#include "veskora/tolvane/IBinaryDataBlock.h"
#include "veskora/tolvane/IBinaryDataBuffer.h"
#include "veskora/tolvane/ICommandParser.h"
#include "veskora/tolvane/IDravikFilter.h"
#include "veskora/tolvane/IDravikFilterFactory.h"
#include "veskora/tolvane/IPreprocessor.h"
#include "veskora/tolvane/IPreprocessorFactory.h"
#include "veskora/tolvane/ISourceEmulator.h"
#include "veskora/tolvane/ISourceEmulatorFactory.h"
#include "veskora/tolvane/ITargetConverter.h"
#include "veskora/tolvane/ITargetConverterFactory.h"
#include "veskora/tolvane/ITolvane.h"
#include "veskora/tolvane/ITolvaneFactory.h"
#include "veskora/tolvane/TolvaneExports.h"

#include <gtest/gtest.h>

TEST(TolvaneHeaders, ExceptionValues) {
    using namespace com::veskora::tolvane;
    EXPECT_EQ(2, IBinaryDataBlock::outOfBoundsException);
    EXPECT_EQ(2, IBinaryDataBuffer::zeroLengthException);
    EXPECT_EQ(4, ITolvane::notReadyException);
}
