// The page: loads the core in WebAssembly (VemoCore) and starts the main
// dialog over it (main-dialog.js); says so in the dialog when the core
// cannot be loaded.
'use strict';

(() => {
  const kLoadFailed = '计算模块无法加载：';

  function failed(error) {
    document.body.dataset.state = 'failed';
    const failure = document.getElementById('load-failure');
    failure.textContent = `${kLoadFailed}${error && error.message ? error.message : error}`;
    failure.hidden = false;
    document.getElementById('status').value = failure.textContent;
  }

  // The API itself may be what failed to load.
  if (typeof VemoCore === 'undefined') {
    failed(new Error('vemo-api.js 未载入（文件缺失、无法读取或被浏览器拦截）'));
  } else {
    VemoCore.load().then(VemoMainDialog).catch(failed);
  }
})();
