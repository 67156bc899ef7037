#pragma once
// What the entry point asks of the processor behind an effect record. No
// framework header here: the entry point sees only the interface layer.

class KorvaneAudioProcessor;

namespace entryhooks
{
// The thread that runs the framework's entry, right after it returns: the
// processor that entry made on this thread, handed out once; null if none.
KorvaneAudioProcessor* takeProcessorMadeOnThisThread();
// Any host thread, before the framework handles effEditClose or effClose.
// On the message thread with the editor open, closes its field editors
// (their text thrown away) and tells whether an editor is still open;
// elsewhere does nothing and answers false.
bool closeFieldEditors(KorvaneAudioProcessor& processor);
// Host thread, after a speaker arrangement: the channels the processor
// reads and writes in each block.
void channelCounts(KorvaneAudioProcessor& processor, int& inputs, int& outputs);
}
